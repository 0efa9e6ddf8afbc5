// Looking ahead and back in a game in progress: a forecast of 60 game
// seconds run on a copy of the game, the odds of a war, and what the history
// and the kept snapshots take after a whole game.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/console.h"
#include "bench_support.h"
#include "economy/population.h"
#include "lookahead/forecast.h"
#include "lookahead/game_copy.h"
#include "lookahead/game_history.h"
#include "military/combat_manager.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {
namespace {

/// The game scene a few minutes in: a policy bought, the bars set, the war odds' rival selected.
class GameInProgress {
 public:
  GameInProgress() : data_(bench::PrepareGameRun()), console_(engine_, out_, &audio_) {
    for (const char* line :
         {"seed 3", "scene Sandbox", "run 20", "set Economy.main.Gold 3000", "set Economy.main.policyIndex 0",
          "call Economy.main.ChangeEconomicGrowth()", "set PoliceRecruitmentBar:Scrollbar.value 0.3",
          "set UIManager.main.CurrentId \"B\"", "run 100"})
      console_.Execute(line);
  }
  ~GameInProgress() {
    Settings::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  Engine& engine() { return engine_; }
  Console& console() { return console_; }

 private:
  std::filesystem::path data_;
  SilentAudioOutput audio_;
  Engine engine_{audio_};
  std::ostringstream out_;
  Console console_;
};

// `frame` is the copy's frame time: 1/64 s as the console runs, 1/16 s as the
// Society screen's forecast while a bar is dragged.
void BM_Forecast60Seconds(benchmark::State& state) {
  GameInProgress game;
  const float frame = 1.0f / static_cast<float>(state.range(0));
  for (auto _ : state) {
    Forecast ahead(game.engine(), 60, frame);
    ahead.Finish();
    benchmark::DoNotOptimize(ahead.series().gold.data());
  }
  Log::TakeNew();
}
BENCHMARK(BM_Forecast60Seconds)
    ->Arg(64)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The same on a copy kept from one forecast to the next, as the Society
// screen keeps one: `moment` 1 takes a new snapshot each time (a new grab of a
// bar), 0 forecasts again from one moment (the finger moving on the bar).
void BM_Forecast60SecondsKeptCopy(benchmark::State& state) {
  GameInProgress game;
  const float frame = 1.0f / static_cast<float>(state.range(0));
  const bool newMoment = state.range(1) != 0;
  auto copy = std::make_shared<GameCopy>();
  Snapshot held = Snapshot::Take(game.engine());
  Forecast(held, 1, frame, {}, copy).Finish();  // the copy's objects made once
  for (auto _ : state) {
    if (newMoment) held = Snapshot::Take(game.engine());
    Forecast ahead(held, 60, frame, {}, copy);
    ahead.Finish();
    benchmark::DoNotOptimize(ahead.series().gold.data());
  }
  state.counters["reused"] = copy->reused() ? 1 : 0;
  Log::TakeNew();
}
BENCHMARK(BM_Forecast60SecondsKeptCopy)
    ->ArgsProduct({{64, 16}, {1, 0}})
    ->ArgNames({"fps", "new_moment"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The fixed cost alone: putting a kept copy at a new moment, and making a new one.
void BM_ForecastCopy(benchmark::State& state) {
  GameInProgress game;
  const bool kept = state.range(0) != 0;
  auto copy = std::make_shared<GameCopy>();
  Forecast(Snapshot::Take(game.engine()), 1, 1.0f / 16, {}, copy).Finish();
  for (auto _ : state) {
    Forecast ahead(Snapshot::Take(game.engine()), 0, 1.0f / 16, {}, kept ? copy : nullptr);
    ahead.Finish();
  }
  Log::TakeNew();
}
BENCHMARK(BM_ForecastCopy)
    ->ArgName("kept")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The live game's frames while a finger drags a recruitment bar on the Society
// screen, the forecast running beside them, the frames paced at 60 a second as
// a screen paces them: a first drag of two seconds, in which the scene's copy
// of the game is made, then a drag of five seconds on the kept copy. Reported,
// not timed: each frame's work is measured on its own (the grab, with its
// snapshot, included), with how often a new forecast came up.
struct DragFrames {
  std::vector<double> milliseconds;
  int shown = 0;  // new forecasts on the panel
};

DragFrames Drag(Engine& engine, GameObject& bar, GameObject& goldText, int frames) {
  using Clock = std::chrono::steady_clock;
  const ScreenRect r = StateOf(bar).rect;
  const auto at = [&](float share) { return Vector2{r.x + r.w * share, r.y + r.h / 2}; };
  DragFrames drag;
  std::string lastText;
  auto next = Clock::now();
  for (int i = 0; i <= frames; ++i) {
    std::this_thread::sleep_until(next);
    next += std::chrono::microseconds(16667);
    const auto start = Clock::now();
    if (i == 0)
      engine.input().PointerDown(at(0.3f));
    else  // back and forth along the bar, as an undecided finger does
      engine.input().PointerMove(
          at(0.3f + 0.4f * static_cast<float>((i / 60) % 2 ? 60 - i % 60 : i % 60) / 60));
    engine.Frame(1.0f / 60);
    drag.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    const std::string& text = goldText.GetComponent<Label>()->text;
    if (!text.empty() && text != lastText) ++drag.shown;
    lastText = text;
  }
  engine.input().PointerUp(at(0.5f));
  engine.Frame(1.0f / 60);
  return drag;
}

void BM_LiveFramesWhileDragging(benchmark::State& state) {
  constexpr int kFrames = 300;
  for (auto _ : state) {
    GameInProgress game;
    game.console().Execute("tap SocietyTab");
    game.console().Execute("frame 2");
    Engine& engine = game.engine();
    GameObject* bar = engine.scene().Find("PoliceRecruitmentBar");
    GameObject* goldText = engine.scene().Find("ForecastGoldText");
    if (!bar || !goldText) {
      state.SkipWithError("no recruitment bar or forecast text in the scene");
      return;
    }
    const DragFrames first = Drag(engine, *bar, *goldText, 120);
    const DragFrames later = Drag(engine, *bar, *goldText, kFrames);
    std::vector<double> sorted = later.milliseconds;
    std::sort(sorted.begin(), sorted.end());
    state.counters["first_drag_longest_ms"] =
        *std::max_element(first.milliseconds.begin(), first.milliseconds.end());
    state.counters["longest_frame_ms"] = sorted.back();
    state.counters["p99_frame_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["median_frame_ms"] = sorted[sorted.size() / 2];
    state.counters["grab_frame_ms"] = later.milliseconds.front();
    state.counters["forecasts_a_second"] = later.shown / (kFrames / 60.0);
  }
  Log::TakeNew();
}
BENCHMARK(BM_LiveFramesWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_WarOdds(benchmark::State& state) {
  GameInProgress game;
  for (auto _ : state) benchmark::DoNotOptimize(CombatManager::main->OddsAgainstSelected());
}
BENCHMARK(BM_WarOdds)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A whole game of two hours with a decision every couple of minutes: what the
// history keeps and what the kept snapshots take (reported, not timed).
void BM_WholeGameMemory(benchmark::State& state) {
  for (auto _ : state) {
    GameInProgress game;
    for (int minute = 0; minute < 120; minute += 2) {
      game.console().Execute("set Economy.main.Gold 5000");
      game.console().Execute("set Economy.main.policyIndex " + std::to_string(minute % 3));
      game.console().Execute("call Economy.main.ChangeEconomicGrowth()");
      game.console().Execute("call CombatManager.main.DeclareWar()");
      game.console().Execute("run 120 0.25");
    }
    state.counters["history_bytes"] = static_cast<double>(GameHistory::main->MemoryBytes());
    state.counters["history_samples"] = static_cast<double>(GameHistory::main->time.size());
    state.counters["kept_snapshots"] = static_cast<double>(game.engine().keptSnapshots());
    state.counters["kept_snapshot_bytes"] = static_cast<double>(game.engine().keptSnapshotBytes());
  }
  Log::TakeNew();
}
BENCHMARK(BM_WholeGameMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
