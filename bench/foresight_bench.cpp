// Looking ahead and back in a game in progress: a forecast of 60 game
// seconds run on a copy of the game, the odds of a war, and what the history
// and the kept snapshots take after a whole game.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/console.h"
#include "bench_support.h"
#include "economy/population.h"
#include "military/combat_manager.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "screen/forecast.h"
#include "screen/game_history.h"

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
