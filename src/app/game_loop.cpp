#include "app/game_loop.h"

#include <algorithm>

#include "app/console_overlay.h"
#include "runtime/device.h"
#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/time.h"

namespace tl {

GameLoop::GameLoop(Platform& platform, Engine& engine, ConsoleOverlay& console)
    : platform_(platform), engine_(engine), console_(console), last_(platform.Now()) {}

GameLoop::Turn GameLoop::Step(bool redraw) {
  Turn turn;
  events_.clear();
  if (!platform_.PollEvents(events_) || Device::quitRequested()) {
    turn.running = false;
    return turn;
  }
  Deliver(events_);
  double now = platform_.Now();
  double elapsed = std::clamp(now - last_, 0.0, kLongestFrame);
  last_ = now;
  engine_.Frame(static_cast<float>(elapsed));
  DrawList frame = BuildDrawList(engine_.scene());
  console_.AddTo(frame);
  bool unchanged = anyShown_ && SameFrame(frame, shown_);
  if (!unchanged || redraw) {
    platform_.Present(frame);
    shown_ = std::move(frame);
    anyShown_ = true;
    turn.presented = true;
  }
  turn.still = unchanged && events_.empty() && Time::timeScale() == 0;
  return turn;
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
    }
  }
}

}  // namespace tl
