#pragma once
// A game scene built in code for component tests: an engine with the silent
// sound output, a small text file in a temporary assets folder, and helpers
// to make objects and run frames. The game's single instances are cleared
// before and after each test, as a fresh run would have them (the engine
// tears its objects down without their hooks).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "economy/economy.h"
#include "economy/population.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "screen/ui_manager.h"
#include "services/audio_manager.h"
#include "services/game_manager.h"
#include "services/notice_log.h"
#include "services/sound.h"
#include "society/stability.h"

namespace tl::test {

class GameSceneFixture : public ::testing::Test {
 protected:
  GameSceneFixture() {
    ClearSingletons();
    Log::SetEcho(false);
    Log::TakeNew();
    NoticeLog::TakeNew();
    audio.TakeHeard();
    Time::SetTimeScale(1);
    root_ = std::filesystem::temp_directory_path() /
            ("tenlands_game_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets");
    std::ofstream(root_ / "assets" / "language_data.json") << TextFile();
    Files::SetRoots((root_ / "assets").string(), (root_ / "data").string());
    Settings::Open((root_ / "data").string());
    Settings::SetString("lang", "English");
  }

  ~GameSceneFixture() override {
    ClearSingletons();
    Settings::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  Scene& scene() { return engine.scene(); }

  /// A new world object (not alive yet); `shown` is its own shown flag.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
    GameObject* object = scene().CreateObject(name, parent);
    object->SetActive(shown);
    pending_.push_back(object);
    return object;
  }
  /// A new widget object, 200 x 80 at the centre of its parent.
  GameObject* MakeWidget(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
    GameObject* object = Make(name, parent, shown);
    object->isWidget = true;
    object->SetSize({200, 80});
    return object;
  }
  template <class T>
  T* Add(GameObject* object) {
    return scene().AddComponent<T>(object);
  }
  /// Runs Created and Enabled for every object made since the last call.
  void BringAlive() {
    scene().BringAlive(pending_);
    pending_.clear();
  }
  /// `count` frames of `seconds` each (1/64 by default).
  void Frame(int count = 1, float seconds = 1.0f / 64) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }
  /// The sound player on its own root object, one entry per name (clip "sounds/NAME"); alive with the rest.
  AudioManager* MakeSoundPlayer(std::initializer_list<const char*> names) {
    auto* player = Add<AudioManager>(Make("AudioManager"));
    for (const char* name : names) {
      Sound sound;
      sound.name = name;
      sound.clip = AudioClip{std::string("sounds/") + name};
      player->sounds.push_back(sound);
    }
    return player;
  }

  /// The texts the tests read, in English.
  static std::string TextFile() {
    return R"({"English": {
      "economic_growth": "Growth", "gold_second": " gold/s", "gold_small": "gold",
      "population": "Population",
      "agriculture": "Agriculture", "industry": "Industry", "technology": "Technology",
      "agriculture_big": "AGRICULTURE", "industry_big": "INDUSTRY", "technology_big": "TECHNOLOGY",
      "agricultural_benefits": "Farms feed the people", "industry_benefits": "Factories pay taxes",
      "technology_benefits": "Machines do the work",
      "no_gold_error": "Not enough gold", "agriculture_error": "Farms come first",
      "industry_error": "Factories come first", "game_won_text": "You won"}})";
  }

  SilentAudioOutput audio;
  Engine engine{audio};

 private:
  static void ClearSingletons() {
    Economy::main = nullptr;
    Population::main = nullptr;
    UIManager::main = nullptr;
    AudioManager::main = nullptr;
    GameManager::instance = nullptr;
    Stability::main = nullptr;
    Military::main = nullptr;
    CombatManager::main = nullptr;
  }
  std::filesystem::path root_;
  std::vector<GameObject*> pending_;
};

}  // namespace tl::test
