// The loop's turn on a screen too small to read: a request for more room in
// the language in use, readable at that size, while the game waits untouched;
// and the game run in even steps on displays whose frames are not.

#include "app/game_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>

#include "../support/engine_test.h"
#include "../support/real_game.h"
#include "../support/temp_folder.h"
#include "app/console_overlay.h"
#include "app/console_reports.h"
#include "lookahead/replay.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/widget_tree.h"
#include "shell/text_size_setting.h"
#include "society/tax_manager.h"

namespace tl {
namespace {

/// A screen of a chosen size whose clock moves only when told.
class FakeScreen : public Platform {
 public:
  bool PollEvents(std::vector<PointerEvent>& events) override {
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
    return true;
  }
  double Now() override { return clock; }
  void Present(const DrawList& frame) override {
    shown = frame;
    ++presents;
  }
  AudioOutput& Audio() override { return audio; }
  Vector2 ViewSize() const override { return size; }

  Vector2 size{1280, 720};
  double clock = 0;
  std::vector<PointerEvent> pending;
  DrawList shown;
  int presents = 0;
  SilentAudioOutput audio;
};

class GameLoopTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, (data.path() / "data").string());
    Settings::Open((data.path() / "data").string());
    Time::Reset();
  }
  void TearDown() override {
    Settings::Reset();
    Time::Reset();
  }

  /// The text the screen shows now, or "" when it shows none.
  std::string ShownText() const {
    for (const DrawCommand& c : screen.shown.commands)
      if (c.kind == DrawKind::Text) return c.text;
    return "";
  }

  test::TempFolder data;
  FakeScreen screen;
  ConsoleOverlay console{engine};
  GameLoop loop{screen, engine, console};
};

TEST_F(GameLoopTest, ASmallOrUprightScreenAsksForRoomWhileTheGameWaits) {
  struct Case {
    const char* what;
    Vector2 size;
    const char* language;
    std::string text;  // "" for the game itself
  };
  const std::vector<Case> cases = {
      {"a phone held upright",
       {390, 844},
       "English",
       "Turn your device sideways to play. The game waits for you."},
      {"the same in Turkish",
       {480, 800},
       "Turkish",
       "Oynamak için cihazınızı yan çevirin. Oyun sizi bekliyor."},
      {"a tiny window", {560, 300}, "English", "Make the window larger to play. The game waits for you."},
      {"a phone on its side", {844, 390}, "English", ""},
      {"the smallest readable window", {640, 360}, "English", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings::SetString("lang", c.language);
    screen.size = c.size;
    float before = Time::time();
    screen.clock += 0.05;
    screen.pending.push_back({PointerEvent::Type::Down, {960, 540}});
    GameLoop::Turn turn = loop.Step(true);
    EXPECT_TRUE(turn.presented);
    EXPECT_EQ(ShownText(), c.text);
    if (c.text.empty()) continue;
    EXPECT_EQ(Time::time(), before) << "the game ran on behind the notice";
    EXPECT_FALSE(engine.input().pointerHeld()) << "a tap reached the hidden game";
    // Letters of about 20 screen units, however small the reference pixels are here.
    float scale = std::min(c.size.x / 1920, c.size.y / 1080);
    EXPECT_NEAR(screen.shown.commands.front().fontSize * scale, 20, 0.5);
    // An unchanged notice is not drawn again, so the loop may sleep.
    int presents = screen.presents;
    EXPECT_TRUE(loop.Step(false).still);
    EXPECT_EQ(screen.presents, presents);
  }
}

TEST_F(GameLoopTest, APhoneStartsWithTheLargestTextUntilThePlayerChooses) {
  struct Case {
    const char* what;
    Vector2 size;
    int stored;  // the text size kept from before, 0 for none
    int after;   // the stored size after the first turn, 0 for none
  };
  const Case cases[] = {
      {"a phone on its side, first start", {844, 390}, 0, 130},
      {"a phone whose player chose", {844, 390}, 100, 100},
      {"a desktop window", {1280, 720}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings::Reset();
    std::filesystem::remove(data.path() / "data" / "settings.json");
    Settings::Open((data.path() / "data").string());
    if (c.stored) Settings::SetInt(TextSizeSetting::kSettingKey, c.stored);
    engine.SetTextScale(1);
    FakeScreen phone;
    phone.size = c.size;
    GameLoop fresh{phone, engine, console};
    fresh.Step(true);
    EXPECT_EQ(Settings::GetInt(TextSizeSetting::kSettingKey, 0), c.after);
    EXPECT_FLOAT_EQ(engine.textScale(), c.stored == 0 && c.after ? c.after / 100.0f : 1);
  }
}

// The frames of a window or a browser tab come unevenly and at any rate; the game takes them in
// steps of one length, so its record stays one run of frames (a save that does not grow with the
// frames) and a replay plays it again, every press reaches the game once (also in a turn that
// runs no step or two), and it plays at true speed.
TEST_F(GameLoopTest, UnevenFramesRunEvenStepsThatReplayAndLoseNoTap) {
  test::OpenRealGame(data);
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox", error)) << error;
  std::mt19937 clock(7);
  const double started = screen.clock;
  auto turns = [&](int count, double shortest, double longest, const std::function<void(int)>& before) {
    std::uniform_real_distribution<double> frame(shortest, longest);
    for (int turn = 0; turn < count; ++turn) {
      before(turn);
      screen.clock += frame(clock);
      loop.Step(false);
    }
  };
  auto frames = [&] { return Snapshot::TakeState(engine).document()["record"]["frames"]; };

  // A minute of a window's uneven 15 to 18 ms frames with nobody playing.
  turns(3600, 0.015, 0.018, [](int) {});
  EXPECT_EQ(frames().size(), 1u) << frames().dump();

  struct Display {
    const char* what;
    double shortest, longest;  // a frame's real time
  };
  const Display displays[] = {
      {"a 60 Hz window", 0.015, 0.018},
      {"a 120 Hz display (half the turns run no step)", 0.0080, 0.0087},
      {"a slow device (two steps a turn)", 0.030, 0.036},
  };
  const std::string tabs[] = {"EconomyTab", "MilitaryTab", "MapTab"};
  // What the held frames cost the record (a release is a tap, whose patch is its own).
  auto heldSize = [&] {
    size_t bytes = 0;
    const Snapshot now = Snapshot::TakeState(engine);
    for (const auto& act : now.document()["record"]["acts"])
      if (act.contains("held")) bytes += act.dump().size();
    return bytes;
  };
  TaxManager* chest = scene().Find("TaxChest")->GetComponent<TaxManager>();
  double heldSeconds = 0;
  Vector2 chestAt;
  auto at = [&](const std::string& name) { return StateOf(*scene().Find(name)).rect.Center(); };
  auto shows = [&](const std::string& tab) { return scene().Find(tab + "Active")->active(); };
  int tab = 0;
  for (const Display& display : displays) {
    SCOPED_TRACE(display.what);
    const std::string tapped = tabs[tab], held = tabs[(tab + 1) % 3];
    // The chest fills between the games' acts as the player sees it: an act of theirs in the record.
    engine.record().BeforeInput(engine);
    chest->canBeCollected = true;
    const int chestBefore = chest->collectNumber;
    const Vector3 cameraBefore = Camera::Live(scene())->gameObject()->position();
    turns(600, display.shortest, display.longest, [&](int turn) {
      // A press and its release in one turn, a press held over a few, and a drag on the map.
      using Type = PointerEvent::Type;
      if (turn == 100) screen.pending = {{Type::Down, at(tapped)}, {Type::Up, at(tapped)}};
      if (turn == 101) {
        EXPECT_TRUE(shows(tapped));
      }
      if (turn == 200) screen.pending = {{Type::Down, at(held)}};
      if (turn == 203) screen.pending = {{Type::Up, at(held)}};
      if (turn == 204) {
        EXPECT_TRUE(shows(held));
      }
      if (turn == 300) screen.pending = {{Type::Down, {900, 500}}};
      if (turn > 300 && turn < 310) screen.pending = {{Type::Move, {900.0f - 30 * (turn - 300), 500}}};
      if (turn == 310) screen.pending = {{Type::Up, {600, 500}}};
      // A long drag back and forth over the map, then the chest held until it pays.
      const float swing = 300 * std::sin(static_cast<float>(turn) / 20);
      if (turn == 320) screen.pending = {{Type::Down, {900, 500}}};
      if (turn > 320 && turn < 440) screen.pending = {{Type::Move, {900 + swing, 500 + swing / 3}}};
      if (turn == 440) screen.pending = {{Type::Up, {900 + swing, 500 + swing / 3}}};
      if (turn == 450) {
        chestAt = Camera::Live(scene())->WorldToScreenPoint(chest->gameObject()->position());
        screen.pending = {{Type::Down, chestAt}};
      }
      if (turn == 570) screen.pending = {{Type::Up, chestAt}};
      if ((turn >= 320 && turn < 440) || (turn >= 450 && turn < 570)) heldSeconds += display.longest;
    });
    EXPECT_NE(Camera::Live(scene())->gameObject()->position(), cameraBefore) << "the drag moved no map";
    EXPECT_TRUE(chest->collectNumber < chestBefore || !chest->canBeCollected)
        << "the held chest paid nothing";
    tab = (tab + 2) % 3;
  }

  // A stall of five seconds (a dragged window, a debugger) runs at most the longest turn's steps.
  const uint64_t steps = frames()[0][1].get<uint64_t>();
  screen.clock += 5;
  loop.Step(false);
  EXPECT_LE(frames()[0][1].get<uint64_t>() - steps,
            static_cast<uint64_t>(GameLoop::kLongestFrame / GameLoop::kStep) + 1);
  const double stalled = 5 - GameLoop::kLongestFrame;

  // Held frames are recorded by the pointer: a few bytes each rather than the frame's whole result.
  EXPECT_GT(heldSize(), 0u);
  EXPECT_LT(heldSize(), static_cast<size_t>(512 * heldSeconds)) << heldSeconds << " s held";
  const Snapshot saved = Snapshot::TakeState(engine);
  const nlohmann::ordered_json& run = saved.document()["record"]["frames"];
  ASSERT_EQ(run.size(), 1u) << "frames of more than one length: " << run.dump();
  // The steps owed by the real time played (and the first, owed at once).
  EXPECT_NEAR(run[0][1].get<double>() * GameLoop::kStep, screen.clock - stalled - started + GameLoop::kStep,
              GameLoop::kStep);
  GameReplay replay;
  ASSERT_TRUE(replay.Open(saved, error)) << error;
  ASSERT_TRUE(replay.PlayToEnd(error)) << error;
  EXPECT_EQ(ConsoleReports::Differences(replay.engine(), saved), nlohmann::ordered_json::array());
}

}  // namespace
}  // namespace tl
