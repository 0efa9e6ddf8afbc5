// The game scene headless, as balance runs and the soak use it: one full
// frame (every component's step, every label refreshed from the text store,
// timers, physics, sound bookkeeping) and loading the scene from its file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace tl {
namespace {

/// A data folder of its own with the language set, the real assets, and the types registered.
class GameData {
 public:
  static GameData& Get() {
    static GameData data;
    return data;
  }
  ~GameData() {
    Settings::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

 private:
  GameData() { data_ = bench::PrepareGameRun(); }
  std::filesystem::path data_;
};

void LoadOrFail(Engine& engine, benchmark::State& state) {
  std::string error;
  if (!engine.LoadSceneNow("Sandbox", error)) state.SkipWithError(error.c_str());
}

void BM_GameSceneFrame(benchmark::State& state) {
  GameData::Get();
  SilentAudioOutput audio;
  Engine engine(audio);
  LoadOrFail(engine, state);
  // Past the scene start and the first timers, as a game in progress is. The
  // text store's file checks (a few a second, dearer in the first seconds after
  // the game writes its working copy) fall inside the measured frames as they
  // would in a game.
  for (int i = 0; i < 256; ++i) engine.Frame(1.0f / 60);
  for (auto _ : state) {
    engine.Frame(1.0f / 60);
    audio.TakeHeard();  // a headless run reads these now and then; keep memory flat
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Log::TakeNew();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_GameSceneLoad(benchmark::State& state) {
  GameData::Get();
  SilentAudioOutput audio;
  Engine engine(audio);
  for (auto _ : state) LoadOrFail(engine, state);
  Log::TakeNew();
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
