// Cost of one text lookup: the plain refresh (fetch, write the working copy,
// read it back, parse) against Language::LoadJson, which skips all four steps
// while neither copy of the text file has changed.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "runtime/files.h"
#include "runtime/settings.h"
#include "services/language/language.h"

namespace tl {
namespace {

constexpr const char* kKey = "key_0250";

// A temporary assets/data folder pair holding a text file of about 60 KB.
class TextFileFixture {
 public:
  static TextFileFixture& Get() {
    static TextFileFixture fixture;
    return fixture;
  }
  ~TextFileFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  size_t size() const { return size_; }

 private:
  TextFileFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tenlands_bench_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    std::filesystem::create_directories(root_ / "assets");

    nlohmann::ordered_json texts;
    for (const char* language : {"English", "Turkish"})
      for (int i = 0; i < 560; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "key_%04d", i);
        texts[language][key] = std::string(language) + " text number " + std::to_string(i) + " for a label";
      }
    std::string bytes = texts.dump(2);
    size_ = bytes.size();
    std::ofstream(root_ / "assets" / Language::jsonFileName, std::ios::binary) << bytes;

    Files::SetRoots((root_ / "assets").string(), (root_ / "data").string());
    Settings::Reset();
    Settings::SetString("lang", "English");
  }

  std::filesystem::path root_;
  size_t size_ = 0;
};

// The refresh done literally on every lookup.
void BM_LiteralRefreshEveryLookup(benchmark::State& state) {
  TextFileFixture::Get();
  std::string working = Files::Join(Files::dataFolder(), Language::jsonFileName);
  for (auto _ : state) {
    AssetResponse fetched = Files::RequestAsset(Language::jsonFileName);
    if (fetched.ok) Files::WriteAll(working, fetched.bytes);
    nlohmann::json document = nlohmann::json::parse(Files::ReadAll(working));
    std::string text = document["English"][kKey].get<std::string>();
    benchmark::DoNotOptimize(text);
  }
}

// The same, with a plain overwrite instead of the crash-safe write, to show
// what the fetch, read and parse cost on their own.
void BM_LiteralRefreshPlainWrite(benchmark::State& state) {
  TextFileFixture::Get();
  std::string working = Files::Join(Files::dataFolder(), Language::jsonFileName);
  for (auto _ : state) {
    AssetResponse fetched = Files::RequestAsset(Language::jsonFileName);
    if (fetched.ok) std::ofstream(working, std::ios::binary | std::ios::trunc) << fetched.bytes;
    nlohmann::json document = nlohmann::json::parse(Files::ReadAll(working));
    std::string text = document["English"][kKey].get<std::string>();
    benchmark::DoNotOptimize(text);
  }
}

// LoadJson on files that changed long enough ago that their stamps decide.
void BM_LoadJsonUnchangedFile(benchmark::State& state) {
  state.counters["file_bytes"] = static_cast<double>(TextFileFixture::Get().size());
  Language::SetRecentWindow(Language::kDefaultRecentWindow);
  Language::ForgetRefresh();
  Language::LoadJson(kKey);
  // Let the recent-change window pass, as it has for any file a player runs with.
  std::this_thread::sleep_for(Language::kDefaultRecentWindow + std::chrono::milliseconds(100));
  for (auto _ : state) benchmark::DoNotOptimize(Language::LoadJson(kKey));
}

// LoadJson right after a change, when both copies are also compared byte for byte.
void BM_LoadJsonJustChangedFile(benchmark::State& state) {
  TextFileFixture::Get();
  Language::SetRecentWindow(std::chrono::hours(24 * 365));
  Language::ForgetRefresh();
  Language::LoadJson(kKey);
  for (auto _ : state) benchmark::DoNotOptimize(Language::LoadJson(kKey));
  Language::SetRecentWindow(Language::kDefaultRecentWindow);
}

BENCHMARK(BM_LiteralRefreshEveryLookup)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_LiteralRefreshPlainWrite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_LoadJsonUnchangedFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_LoadJsonJustChangedFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
