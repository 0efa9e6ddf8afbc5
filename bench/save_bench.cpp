// Saving and loading the game scene as the autosave and Continue do: taking
// the snapshot, writing it as the file's bytes, writing the file (temporary
// file, flush to disk, rename) and taking the game up again from the bytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/console_overlay.h"
#include "app/game_loop.h"
#include "bench_support.h"
#include "runtime/audio_output.h"
#include "runtime/autosave_ring.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/save_file.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"

namespace tl {
namespace {

/// A game a minute and a half in, at triple speed: the chest, the townspeople and the events all moving.
class GameInProgress {
 public:
  GameInProgress() : data_(bench::PrepareGameRun()) {
    Random::Seed(4);
    std::string error;
    if (!engine.LoadSceneNow("Sandbox", error)) throw std::runtime_error(error);
    Time::SetTimeScale(3);
    for (int i = 0; i < 30 * 64; ++i) engine.Frame(1.0f / 64);
    audio.TakeHeard();
    Log::TakeNew();
  }
  ~GameInProgress() {
    Settings::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  std::string File() const { return (data_ / "autosave.tlsave").string(); }

  SilentAudioOutput audio;
  Engine engine{audio};

 private:
  std::filesystem::path data_;
};

GameInProgress& Game() {
  static GameInProgress game;
  return game;
}

void BM_TakeSnapshot(benchmark::State& state) {
  Engine& engine = Game().engine;
  for (auto _ : state) benchmark::DoNotOptimize(Snapshot::TakeState(engine));
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// What a save costs the frame: the snapshot and its bytes, ready for the disk.
void BM_SaveToBytes(benchmark::State& state) {
  Engine& engine = Game().engine;
  size_t bytes = 0;
  for (auto _ : state) bytes = SaveFile::Encode(Snapshot::TakeState(engine), {{"scene", "Sandbox"}}).size();
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same written safely to the data folder: temporary file, flushed to disk, renamed.
void BM_SaveToDisk(benchmark::State& state) {
  Engine& engine = Game().engine;
  const std::string file = Game().File();
  for (auto _ : state) SaveFile::Write(file, Snapshot::TakeState(engine), {{"scene", "Sandbox"}});
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The autosave's writer thread: the same bytes, with the two saves before kept (a copy and a rename).
void BM_AutosaveKeepingThree(benchmark::State& state) {
  Engine& engine = Game().engine;
  const std::string file = Game().File();
  const std::string bytes = SaveFile::Encode(Snapshot::TakeState(engine), {{"scene", "Sandbox"}});
  for (auto _ : state) benchmark::DoNotOptimize(AutosaveRing::Write(file, bytes));
}
BENCHMARK(BM_AutosaveKeepingThree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Continue: from the file's bytes to the game running again.
void BM_LoadFromBytes(benchmark::State& state) {
  Engine& engine = Game().engine;
  const std::string bytes = SaveFile::Encode(Snapshot::TakeState(engine), {{"scene", "Sandbox"}});
  for (auto _ : state) {
    Snapshot snapshot;
    nlohmann::ordered_json about;
    std::string error;
    if (SaveFile::Decode(bytes, &snapshot, about, error) != SaveFile::Problem::None ||
        !Snapshot::Restore(engine, snapshot, error))
      state.SkipWithError(error.c_str());
  }
  Game().audio.TakeHeard();
  Log::TakeNew();
}
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The first save of a game also finds its beginning's patch, loading the scene once beside it.
// After the others, as it starts the benchmarks' game anew.
void BM_FirstSaveOfAGame(benchmark::State& state) {
  Engine& engine = Game().engine;
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    if (!engine.LoadSceneNow("Sandbox", error)) state.SkipWithError(error.c_str());
    engine.Frame(1.0f / 64);
    state.ResumeTiming();
    benchmark::DoNotOptimize(Snapshot::TakeState(engine));
  }
  Game().audio.TakeHeard();
  Log::TakeNew();
}
BENCHMARK(BM_FirstSaveOfAGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

/// A window whose frames take from 15 to 18 ms, as a desktop's do, and show nothing.
class UnevenWindow : public Platform {
 public:
  bool PollEvents(std::vector<PointerEvent>&) override { return true; }
  double Now() override { return clock; }
  void Present(const DrawList&) override {}
  AudioOutput& Audio() override { return audio; }
  void NextFrame() { clock += frame(dice); }

  double clock = 0;

 private:
  std::mt19937 dice{3};
  std::uniform_real_distribution<double> frame{0.015, 0.018};
  SilentAudioOutput audio;
};

// The saved game after ten minutes in a window at 1x, nobody playing: what the record adds as the
// frames go by.
void BM_SaveAfterTenWindowedMinutes(benchmark::State& state) {
  Engine& engine = Game().engine;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    Random::Seed(4);
    if (!engine.LoadSceneNow("Sandbox", error)) state.SkipWithError(error.c_str());
    Time::SetTimeScale(1);
    UnevenWindow window;
    ConsoleOverlay console(engine);
    GameLoop loop(window, engine, console);
    while (window.clock < 600) {
      window.NextFrame();
      loop.Step(false);
    }
    bytes = SaveFile::Encode(Snapshot::TakeState(engine), {{"scene", "Sandbox"}}).size();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  Game().audio.TakeHeard();
  Log::TakeNew();
}
BENCHMARK(BM_SaveAfterTenWindowedMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
