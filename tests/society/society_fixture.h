#pragma once
// A game scene cut down to what the society model and the tax chest talk to:
// the treasury, the population, the game screen's panels, the sound player
// and a text store with short, recognisable texts. The economy, population
// and screen objects are hidden so that only the component under test moves
// values from frame to frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/economy.h"
#include "economy/population.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "screen/ui_manager.h"
#include "services/audio_manager.h"
#include "services/language/language.h"
#include "services/notice_log.h"
#include "society/stability.h"

namespace tl {

class SocietyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetSingletons();
    Log::SetEcho(false);
    Log::TakeNew();
    NoticeLog::TakeNew();
    Time::SetTimeScale(1);
    Random::Seed(7);
    UseTexts();

    GameObject* managers = Object("Managers", nullptr, false);
    economy = scene().AddComponent<Economy>(managers);
    population = scene().AddComponent<Population>(managers);
    ui = scene().AddComponent<UIManager>(Object("UIManager", nullptr, false));
    ui->endGamePanel = Object("EndGamePanel", nullptr, false);
    ui->endGameInfo = AddLabel("EndGameInfo", ui->endGamePanel.get());
    ui->buildingCompletedPanel = Object("BuildingCompletedPanel", nullptr, false);
    ui->buildCompletedText = AddLabel("BuildCompletedText", ui->buildingCompletedPanel.get());
    ui->buildCompletedImage =
        scene().AddComponent<Image>(Object("BuildCompletedImage", ui->buildingCompletedPanel.get()));
    ui->punishmentSprite = Sprite{"units/punishment"};
    ui->debugText = Object("Notice", nullptr, false);
    AddLabel("NoticeLabel", ui->debugText.get());

    GameObject* player = Object("AudioManager");
    auto* sounds = scene().AddComponent<AudioManager>(player);
    for (const char* name : {"Coin", "Death", "BattleLost"}) {
      Sound sound;
      sound.name = name;
      sound.clip = AudioClip{std::string("sounds/") + name};
      sounds->sounds.push_back(sound);
    }
  }

  void TearDown() override {
    // Lets every component clear what it registered; the sound player survives, so it is forgotten by hand.
    scene().ClearForSceneChange();
    ForgetSingletons();
    Settings::Reset();
    std::filesystem::remove_all(folder_);
  }

  /// The statics of the last test's scene would dangle: its engine is gone.
  static void ForgetSingletons() {
    Economy::main = nullptr;
    Population::main = nullptr;
    UIManager::main = nullptr;
    AudioManager::main = nullptr;
    Stability::main = nullptr;
  }

  Scene& scene() { return engine.scene(); }

  GameObject* Object(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
    GameObject* object = scene().CreateObject(name, parent);
    object->SetActive(shown);
    made_.push_back(object);
    return object;
  }

  template <class T>
  T* Add(const std::string& objectName, GameObject* parent = nullptr) {
    return scene().AddComponent<T>(Object(objectName, parent));
  }

  Label* AddLabel(const std::string& name, GameObject* parent = nullptr) { return Add<Label>(name, parent); }

  /// Runs Created (and Enabled) for everything made so far.
  void BringAlive() {
    scene().BringAlive(made_);
    made_.clear();
  }

  void Frame(float dt) { engine.Frame(dt); }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }

  std::vector<std::string> Heard() { return audio.TakeHeard(); }

  SilentAudioOutput audio;
  Engine engine{audio};
  Economy* economy = nullptr;
  Population* population = nullptr;
  UIManager* ui = nullptr;

 private:
  // Every word the tests look for is short and unique, so a wrong key shows at once.
  void UseTexts() {
    folder_ = std::filesystem::temp_directory_path() /
              ("tenlands-society-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder_ / "assets");
    nlohmann::json english = {
        {"people_0", "furious"},  {"people_1", "uneasy"},     {"people_2", "calm"},      {"people_3", "happy"},
        {"crime_0", "safe"},      {"crime_1", "some crime"},  {"crime_2", "dangerous"},  {"crime_3", "lawless"},
        {"economy_0", "poor"},    {"economy_1", "steady"},    {"economy_2", "booming"},  {"thought_0", "revolt"},
        {"thought_1", "grumble"}, {"thought_2", "shrug"},     {"thought_3", "cheer"},    {"thought_4", "adore"},
        {"gold_second", " gold/s"}, {"doctor", "doctors"},    {"gold_small", "gold"},    {"no_tax", "no taxes"},
        {"all_taxes_collect", "nothing to collect"},          {"plague_ending", "PLAGUE"},
        {"ulvane_ending", "ULVANE"}, {"raid_ending", "RAID"}, {"suicide_ending", "BANKRUPT"},
        {"bram_slain", "BRAM SLAIN"}, {"kestrin_slain", "KESTRIN SLAIN"}};
    std::ofstream(folder_ / "assets" / Language::jsonFileName) << nlohmann::json{{"English", english}}.dump();
    Files::SetRoots((folder_ / "assets").string(), (folder_ / "data").string());
    Settings::Reset();
    Language::SetLanguage("English");
    Language::ForgetRefresh();
  }

  std::filesystem::path folder_;
  std::vector<GameObject*> made_;
};

}  // namespace tl
