// The game's own clips: every sound a scene names has a recipe, each one
// renders within its length and level limits, and the committed WAV files
// are exactly what their recipes render (rerun the `sounds` target after a
// recipe change).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "../support/temp_folder.h"
#include "synth/recipe_reader.h"
#include "synth/renderer.h"
#include "synth/sound_stats.h"
#include "synth/wav_file.h"

namespace tl::synth {
namespace {

const std::filesystem::path kAssets = TENLANDS_SOURCE_ASSETS;

void CollectClips(const nlohmann::json& value, std::set<std::string>& clips) {
  if (value.is_object()) {
    if (auto clip = value.find("clip"); clip != value.end() && clip->is_string())
      clips.insert(clip->get<std::string>());
    for (const auto& [key, child] : value.items()) CollectClips(child, clips);
  } else if (value.is_array()) {
    for (const auto& child : value) CollectClips(child, clips);
  }
}

TEST(GameSounds, EverySoundASceneNamesHasARecipe) {
  const Recipes recipes = LoadRecipes(kAssets / "sounds/recipes.json");
  std::set<std::string> clips;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes"))
    if (entry.path().extension() == ".json")
      CollectClips(nlohmann::json::parse(test::ReadFile(entry.path().string())), clips);
  ASSERT_FALSE(clips.empty());
  for (const std::string& clip : clips) {
    ASSERT_TRUE(clip.starts_with("sounds/")) << clip;
    EXPECT_NE(recipes.Find(clip.substr(7)), nullptr) << clip << " has no recipe";
  }
}

TEST(GameSounds, RenderWithinLimitsAndMatchTheCommittedFiles) {
  const Recipes recipes = LoadRecipes(kAssets / "sounds/recipes.json");
  // Longest allowed: short where they repeat, fanfares may take longer, the music loop is long enough not to
  // tire.
  const std::map<std::string, std::pair<double, double>> seconds = {
      {"click", {0.02, 0.15}}, {"coin", {0.2, 0.8}},  {"anvil", {0.5, 2.5}},       {"completed", {0.5, 2.5}},
      {"dong", {0.5, 2.5}},    {"death", {0.8, 2.5}}, {"battle_begins", {1.5, 5}}, {"battle_won", {1, 5}},
      {"battle_lost", {1, 5}}, {"won", {2, 5}},       {"music1", {30, 60}},        {"ocean", {10, 60}}};
  ASSERT_EQ(recipes.sounds.size(), seconds.size());
  for (const Sound& sound : recipes.sounds) {
    SCOPED_TRACE(sound.name);
    ASSERT_TRUE(seconds.contains(sound.name));
    const auto samples = Render(recipes, sound);
    const SoundStats stats = MeasureSound(samples, recipes.rate);
    EXPECT_GE(stats.seconds, seconds.at(sound.name).first);
    EXPECT_LE(stats.seconds, seconds.at(sound.name).second);
    EXPECT_LE(stats.peak, 0.71);  // -3 dBFS leaves room for the mixer
    EXPECT_EQ(stats.fullScale, 0);
    EXPECT_EQ(sound.loop, sound.name == "music1" || sound.name == "ocean");
    if (sound.name == "music1") {
      EXPECT_NEAR(stats.peakDb, -12, 0.01);  // sits under the effects
    }
    if (sound.loop) {
      EXPECT_LT(stats.seam, 3) << "the loop's end does not run into its start";
    }
    const std::string committed = test::ReadFile((kAssets / "sounds" / (sound.name + ".wav")).string());
    EXPECT_TRUE(committed == EncodeWav(samples, recipes.rate))
        << "assets/sounds/" << sound.name << ".wav is not what its recipe renders: build the `sounds` target";
  }
}

}  // namespace
}  // namespace tl::synth
