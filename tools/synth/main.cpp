// tenlands_synth: renders the game's sounds from their recipes into WAV files
// and prints a table of their figures, so a change can be judged before listening.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/recipe_reader.h"
#include "synth/renderer.h"
#include "synth/sound_stats.h"
#include "synth/wav_file.h"

namespace {

constexpr const char* kUsage =
    "usage: tenlands_synth RECIPES OUTDIR [NAME...]   render every sound (or the named ones) into OUTDIR\n"
    "       tenlands_synth --table RECIPES [NAME...]  only print the figures\n";

void PrintRow(const std::string& name, const tl::synth::SoundStats& s, bool loop) {
  std::printf("%-14s %7.2f s %7.1f dBFS %7.1f dBFS", name.c_str(), s.seconds, s.peakDb, s.rmsDb);
  if (loop) std::printf("   seam %.2f", s.seam);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool tableOnly = !args.empty() && args[0] == "--table";
  if (tableOnly) args.erase(args.begin());
  // A table needs just the recipe file, a render needs the output folder too. The dash test stops
  // a misspelt option such as "--tabel" from being taken for a file name.
  if (args.size() < (tableOnly ? 1u : 2u) || args[0].starts_with("-")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const tl::synth::Recipes recipes = tl::synth::LoadRecipes(args[0]);
    std::filesystem::path out = tableOnly ? "" : args[1];
    std::vector<std::string> names(args.begin() + (tableOnly ? 1 : 2), args.end());
    if (names.empty())
      for (const auto& sound : recipes.sounds) names.push_back(sound.name);
    if (!tableOnly) std::filesystem::create_directories(out);
    std::printf("%-14s %9s %12s %12s\n", "sound", "length", "peak", "rms");
    for (const std::string& name : names) {
      // Names are looked up one at a time as the loop reaches them, so sounds listed before an
      // unknown name have already been rendered and, outside table mode, written.
      const tl::synth::Sound* sound = recipes.Find(name);
      if (!sound) {
        std::fprintf(stderr, "tenlands_synth: no recipe for \"%s\"\n", name.c_str());
        return 1;
      }
      const auto samples = tl::synth::Render(recipes, *sound);
      if (!tableOnly) tl::synth::WriteWav(out / (name + ".wav"), samples, recipes.rate);
      PrintRow(name, tl::synth::MeasureSound(samples, recipes.rate), sound->loop);
    }
  } catch (const std::exception& e) {
    // Errors from reading, rendering and writing all end here with status 1; status 2 is kept for
    // wrong usage.
    std::fprintf(stderr, "tenlands_synth: %s\n", e.what());
    return 1;
  }
  return 0;
}
