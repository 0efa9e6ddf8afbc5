// The shell's scene data as a whole: what the app opens first and the sound
// list that the first scene hands to the whole run.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tl {
namespace {

nlohmann::json ReadScene(const std::string& name) {
  std::ifstream file(std::string(TENLANDS_SOURCE_ASSETS) + "/scenes/" + name + ".json");
  return nlohmann::json::parse(file);
}

nlohmann::json SoundsOf(const nlohmann::json& scene) {
  for (const auto& object : scene["objects"])
    if (object.contains("components") && object["components"].contains("AudioManager"))
      return object["components"]["AudioManager"]["sounds"];
  return nullptr;
}

TEST(ShellScenesTest, TheMenuOpensFirstAndKeepsTheRecordsAndTheLanguageChoice) {
  nlohmann::json list = ReadScene("scenes");
  ASSERT_FALSE(list["scenes"].empty());
  EXPECT_EQ(list["scenes"][0], "MainMenu");
  nlohmann::json menu = ReadScene("MainMenu");
  std::vector<std::string> holders;
  for (const auto& object : menu["objects"])
    for (const char* type : {"GameManager", "AudioManager", "LanguageConfiguration"})
      if (object.contains("components") && object["components"].contains(type)) holders.push_back(type);
  EXPECT_EQ(holders, (std::vector<std::string>{"GameManager", "AudioManager", "LanguageConfiguration"}));
}

// The menu's sound player is the one that survives into the game, so the game
// scene's own copy, which removes itself, must not hold sounds the menu's lacks.
TEST(ShellScenesTest, TheMenusSoundPlayerHoldsEverySoundOfTheGameScene) {
  nlohmann::json menu = SoundsOf(ReadScene("MainMenu"));
  nlohmann::json game = SoundsOf(ReadScene("Sandbox"));
  ASSERT_TRUE(menu.is_array());
  ASSERT_TRUE(game.is_array());
  EXPECT_EQ(menu, game);
}

}  // namespace
}  // namespace tl
