#include "app/game_loop.h"

#include <algorithm>
#include <utility>

#include "app/autosave.h"
#include "app/console_overlay.h"
#include "app/game_transfer.h"
#include "app/replay_watch.h"
#include "runtime/device.h"
#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "services/screen_text.h"
#include "shell/text_size_setting.h"

namespace tl {

GameLoop::GameLoop(Platform& platform, Engine& engine, ConsoleOverlay& console)
    : platform_(platform),
      engine_(engine),
      console_(console),
      last_(platform.Now()),
      watch_(std::make_unique<ReplayWatch>(engine)) {}

GameLoop::~GameLoop() = default;

GameLoop::Turn GameLoop::Step(bool redraw) {
  Turn turn;
  events_.clear();
  const bool open = platform_.PollEvents(events_) && !Device::quitRequested();
  if (autosave_ && (!open || platform_.TakeWentToBackground())) autosave_->Save();
  if (!open) {
    turn.running = false;
    return turn;
  }
  double now = platform_.Now();
  double elapsed = std::clamp(now - last_, 0.0, kLongestFrame);
  last_ = now;
  if (Vector2 view = platform_.ViewSize(); TooSmall(view)) {
    if (!(view == noticeSize_)) {
      notice_ = TooSmallNotice(view);
      noticeSize_ = view;
    }
    // The game waits, untouched, until it can be seen and played again.
    turn.presented = Show(notice_, redraw);
    turn.still = !turn.presented;
    return turn;
  }
  // The same fingertip covers more reference pixels the smaller the screen shows them.
  Vector2 view = platform_.ViewSize();
  float scale = std::min(view.x / 1920, view.y / 1080);
  engine_.input().SetMinimumTarget(scale > 0 ? kSmallestTarget / scale : 0);
  engine_.SetLeastText(scale > 0 ? platform_.SmallestText() / scale : 0);
  SuggestTextSize(scale);
  // Taps between the steps: each event reaches the game once, and a turn with no step
  // leaves them to the next step (a press seen as it went down there).
  Deliver(events_);
  RunSteps(elapsed);
  if (transfer_) transfer_->AfterFrame();
  watch_->AfterFrame(elapsed);
  DrawList frame = watch_->watching() ? watch_->Picture() : BuildDrawList(engine_.scene());
  console_.AddTo(frame);
  turn.presented = Show(std::move(frame), redraw);
  turn.still = !turn.presented && events_.empty() && Time::timeScale() == 0 && !watch_->watching();
  return turn;
}

void GameLoop::RunSteps(double realSeconds) {
  // At most kLongestFrame a turn, so a slow device slows the game rather than falling ever behind.
  owed_ += realSeconds;
  while (owed_ >= kStep - kStepSlack) {
    engine_.Frame(static_cast<float>(kStep));
    owed_ -= kStep;
  }
}

void GameLoop::SuggestTextSize(float scale) {
  // The flag is set whatever the tests below decide, so only the first call can act. An 844x390
  // screen has scale 0.36 and passes the phone test.
  if (std::exchange(textSizeSuggested_, true)) return;
  if (scale <= 0 || scale >= kPhoneScale) return;
  // Stored like the player's own choice, which the settings can change at any time.
  if (Settings::GetInt(TextSizeSetting::kSettingKey, 0) != 0) return;
  Settings::SetInt(TextSizeSetting::kSettingKey, kPhoneTextSize);
  engine_.SetTextScale(static_cast<float>(kPhoneTextSize) / 100);
}

bool GameLoop::Show(DrawList frame, bool redraw) {
  if (anyShown_ && SameFrame(frame, shown_) && !redraw) return false;
  // Present must come first, since the move below empties frame.
  platform_.Present(frame);
  shown_ = std::move(frame);
  anyShown_ = true;
  return true;
}

bool GameLoop::TooSmall(Vector2 viewSize) {
  float scale = std::min(viewSize.x / 1920, viewSize.y / 1080);
  // 600x400 gives 0.31 and is too small; a view with a zero side is not, which also keeps callers
  // from dividing by 0.
  return scale > 0 && scale < kSmallestScale;
}

DrawList GameLoop::TooSmallNotice(Vector2 viewSize) {
  DrawList notice;
  if (!TooSmall(viewSize)) return notice;
  float scale = std::min(viewSize.x / 1920, viewSize.y / 1080);
  notice.clear = Color{0.08f, 0.11f, 0.2f, 1};
  DrawCommand text;
  text.kind = DrawKind::Text;
  text.text = Localized(viewSize.y > viewSize.x ? "screen_turn_device" : "screen_too_small");
  text.color = Color{0.96f, 0.91f, 0.82f, 1};
  // About 20 screen units high, whatever the reference pixels are worth here.
  text.fontSize = 20 / scale;
  text.bold = true;
  text.dest = {80, 0, 1920 - 160, 1080};
  notice.commands.push_back(std::move(text));
  return notice;
}

void GameLoop::Deliver(const std::vector<PointerEvent>& events) {
  Input& input = engine_.input();
  for (const PointerEvent& event : events) {
    switch (event.type) {
      case PointerEvent::Type::Down:
        input.PointerDown(event.position);
        break;
      case PointerEvent::Type::Move:
        input.PointerMove(event.position);
        break;
      case PointerEvent::Type::Up:
        input.PointerUp(event.position);
        break;
      case PointerEvent::Type::Leave:
        input.PointerLeave();
        break;
      case PointerEvent::Type::Cancel:
        input.PointerCancel();
        break;
    }
  }
}

}  // namespace tl
