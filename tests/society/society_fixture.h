#pragma once
// A game scene cut down to what the society model and the tax chest talk to:
// the treasury, the population, the game screen's panels, the sound player
// and short, recognisable texts. The economy, population and screen objects
// are hidden so that only the component under test moves values from frame
// to frame.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/game_scene_fixture.h"
#include "runtime/files.h"
#include "runtime/random.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"

namespace tl {

class SocietyFixture : public test::GameSceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(7);
    UseTexts();

    GameObject* managers = Make("Managers", nullptr, false);
    economy = Add<Economy>(managers);
    population = Add<Population>(managers);
    ui = Add<UIManager>(Make("UIManager", nullptr, false));
    ui->endGamePanel = Make("EndGamePanel", nullptr, false);
    ui->endGameInfo = AddLabel("EndGameInfo", ui->endGamePanel.get());
    ui->endGameTitle = AddLabel("EndGameTitle", ui->endGamePanel.get());
    ui->buildingCompletedPanel = Make("BuildingCompletedPanel", nullptr, false);
    ui->buildCompletedText = AddLabel("BuildCompletedText", ui->buildingCompletedPanel.get());
    ui->buildCompletedImage = Add<Image>(Make("BuildCompletedImage", ui->buildingCompletedPanel.get()));
    ui->punishmentSprite = Sprite{"units/punishment"};
    ui->noticeTemplate = Make("Notice", nullptr, false);
    AddLabel("NoticeLabel", ui->noticeTemplate.get());

    auto* sounds = Add<AudioManager>(Make("AudioManager"));
    for (const char* name : {"Coin", "Death", "BattleLost"}) {
      Sound sound;
      sound.name = name;
      sound.clip = AudioClip{std::string("sounds/") + name};
      sounds->sounds.push_back(sound);
    }
  }

  // Lets every component clear the single instance it registered, and leaves the game speed as found.
  void TearDown() override {
    scene().ClearForSceneChange();
    Time::SetTimeScale(1);
  }

  using GameSceneFixture::Add;
  template <class T>
  T* Add(const std::string& objectName, GameObject* parent = nullptr) {
    return Add<T>(Make(objectName, parent));
  }
  Label* AddLabel(const std::string& name, GameObject* parent = nullptr) { return Add<Label>(name, parent); }

  void Frame(float dt) { engine.Frame(dt); }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }

  std::vector<std::string> Heard() { return audio.TakeHeard(); }

  Economy* economy = nullptr;
  Population* population = nullptr;
  UIManager* ui = nullptr;

 private:
  // Every word the tests look for is short and unique, so a wrong key shows at once.
  static void UseTexts() {
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "people_0": "furious", "people_1": "uneasy", "people_2": "calm", "people_3": "happy",
      "crime_0": "safe", "crime_1": "some crime", "crime_2": "dangerous", "crime_3": "lawless",
      "economy_0": "poor", "economy_1": "steady", "economy_2": "booming",
      "thought_0": "revolt", "thought_1": "grumble", "thought_2": "shrug", "thought_3": "cheer",
      "thought_4": "adore", "gold_second": " gold/s", "doctor": "doctors", "units_doctor_one": "{0} doctor", "units_doctor_other": "{0} doctors", "gold_small": "gold",
      "no_tax": "no taxes", "all_taxes_collect": "nothing to collect",
      "plague_ending": "PLAGUE", "ulvane_ending": "ULVANE", "raid_ending": "RAID",
      "suicide_ending": "BANKRUPT", "you_lose": "LOSE", "bram_slain": "BRAM SLAIN", "kestrin_slain": "KESTRIN SLAIN",
      "growth_too_fast": "{0} too fast", "growth_falling_fast": "{0} falling fast",
      "ending_warning": "{0}! {1} s left", "threat_bankrupt": "BROKE", "threat_no_stability": "UNSTABLE",
      "threat_crime": "LAWLESS", "threat_dying": "DYING", "recruitment_stopped": "RECRUITING STOPPED"}})";
    Language::ForgetRefresh();
  }
};

}  // namespace tl
