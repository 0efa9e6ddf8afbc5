// The main menu: spreading the bonus points, the record it writes, its panels
// and a second visit in the same run.

#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "services/audio_manager.h"
#include "services/game_manager.h"
#include "shell_fixture.h"

namespace tl::test {
namespace {

// Drives MainMenu through its own calls and widgets, then compares the labels, the panels and the
// GameManager record that holds the choices. A test opens a visit with OpenMenu, acts on the menu,
// and lets a frame pass before it reads the labels or expects a scene change.
// GameManager::instance and AudioManager::main are shared between visits, so a second OpenMenu in
// one test meets the choices of the first.
class MainMenuTest : public ShellFixture {
 protected:
  /// One visit: a scene with the record, the sound player and the menu, started.
  MainMenu* OpenMenu() {
    // A record that survived an earlier visit is kept with its values; only a run without one gets
    // a new record, filled with a portrait and a name for the menu to start from.
    if (!GameManager::instance) {
      GameManager* record = Add<GameManager>(Make("GameManager"));
      record->leaderSprite = {"leaders/leader_0"};
      record->leaderName = "Aren Vale";
    }
    // A test that needs its own sounds or volumes can add the player before calling OpenMenu, and
    // that player is then used.
    if (!AudioManager::main) Add<AudioManager>(Make("AudioManager"));
    MainMenu* menu = Add<MainMenu>(Make("MenuManager"));
    menu->mainPanel = MakeWidget("MainPanel");
    menu->settingsPanel = MakeWidget("SettingsPanel", nullptr, false);
    menu->leaderNameField = Add<TextField>(MakeWidget("LeaderNameField", menu->mainPanel.get()));
    menu->partyNameField = Add<TextField>(MakeWidget("PartyNameField", menu->mainPanel.get()));
    menu->audioSlider = Add<Slider>(MakeWidget("AudioSlider", menu->settingsPanel.get()));
    menu->musicSlider = Add<Slider>(MakeWidget("MusicSlider", menu->settingsPanel.get()));
    menu->tank = Add<Label>(MakeWidget("TankValue"));
    menu->ship = Add<Label>(MakeWidget("ShipValue"));
    menu->plane = Add<Label>(MakeWidget("PlaneValue"));
    menu->left = Add<Label>(MakeWidget("LeftValue"));
    menu->test = Add<Image>(MakeWidget("LeaderPreview"));
    // The menu's references are all set before it comes alive, so its start code finds the fields
    // and sliders in place.
    BringAlive();
    Frame();
    return menu;
  }
  /// The menu's four labels: tank, ship, plane, points left.
  std::vector<std::string> Shown(MainMenu* menu) {
    // The labels are read after a frame, so text that the menu refreshes during its update is
    // current.
    Frame();
    return {menu->tank->text, menu->ship->text, menu->plane->text, menu->left->text};
  }
  // The record and the sound player outlive this call but the menu does not, so a MainMenu pointer
  // from before it must not be used again.
  void LeaveAndComeBack() { scene().ClearForSceneChange(); }
};

// Each weight starts at 1 and twelve points are free, so the four numbers of every row add up to
// 15. In the mixed row ship goes 1 + 3 - 1 = 3, plane 1 + 2 = 3, and 12 - 3 - 2 + 1 = 8 points are
// left.
TEST_F(MainMenuTest, PointsSpreadOverTheThreeWeights) {
  struct Step {
    const char* op;  // "+" Increase, "-" Decrease
    const char* kind;
    int times;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> shown;  // tank, ship, plane, left
  };
  // In the back and forth row the tank weight climbs to 3 with 10 points left, two decreases
  // return it to 1 and 12, and the other three find nothing to take.
  const std::vector<Case> cases = {
      {"a first visit", {}, {"1", "1", "1", "12"}},
      {"all twelve on tanks", {{"+", "tank", 12}}, {"13", "1", "1", "0"}},
      {"a thirteenth spends nothing", {{"+", "tank", 13}}, {"13", "1", "1", "0"}},
      {"mixed", {{"+", "ship", 3}, {"+", "plane", 2}, {"-", "ship", 1}}, {"1", "3", "3", "8"}},
      {"a weight at 1 gives nothing back", {{"-", "plane", 3}}, {"1", "1", "1", "12"}},
      {"back and forth never passes twelve", {{"+", "tank", 2}, {"-", "tank", 5}}, {"1", "1", "1", "12"}},
      {"names are exact",
       {{"+", "Tank", 1}, {"+", "", 1}, {"+", "tanks", 1}, {"-", "TANK", 1}},
       {"1", "1", "1", "12"}},
      {"an unknown name after spending", {{"+", "plane", 12}, {"-", "jet", 1}}, {"1", "1", "13", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run each time: the survivors of the last case go too.
    scene().RemoveAllBut({});
    MainMenu* menu = OpenMenu();
    for (const Step& step : c.steps)
      for (int i = 0; i < step.times; ++i) {
        // The operator is wrapped in a std::string because comparing two const char pointers would
        // compare addresses, not text.
        if (std::string(step.op) == "+")
          menu->Increase(step.kind);
        else
          menu->Decrease(step.kind);
      }
    EXPECT_EQ(Shown(menu), c.shown);
  }
}

// Five points on tanks and one on planes leave 12 - 6 = 6, so the second visit must work out 6, 1,
// 2 and 6 from the record instead of handing out twelve again.
TEST_F(MainMenuTest, SecondVisitKeepsTheChoicesAndOnlyTheUnspentPoints) {
  MainMenu* menu = OpenMenu();
  for (int i = 0; i < 5; ++i) menu->Increase("tank");
  menu->Increase("plane");
  menu->leaderNameField->Submit("Mira Sol");
  // This menu has no default party name set, so the empty name is stored as it is.
  menu->partyNameField->Submit("");
  // The portrait is made after the menu came alive, so it needs a BringAlive of its own before it
  // is handed over.
  GameObject* portrait = MakeWidget("Portrait2");
  Add<Image>(portrait)->sprite = {"leaders/leader_2"};
  BringAlive();
  menu->ChangeLeaderSprite(portrait->GetComponent<Image>());
  GameManager::instance->secretCharacters = true;

  LeaveAndComeBack();
  MainMenu* again = OpenMenu();
  GameManager& record = *GameManager::instance;
  EXPECT_EQ(again->game.get(), &record);
  EXPECT_EQ(Shown(again), (std::vector<std::string>{"6", "1", "2", "6"}));
  EXPECT_EQ(record.leaderName, "Mira Sol");
  EXPECT_EQ(record.partyName, "");
  EXPECT_EQ(again->leaderNameField->text, "Mira Sol");
  EXPECT_EQ(again->partyNameField->text, "");
  EXPECT_EQ(record.leaderSprite.name, "leaders/leader_2");
  EXPECT_EQ(again->test->sprite.name, "leaders/leader_2");
  EXPECT_TRUE(record.secretCharacters);

  // The total stays fifteen however the points move on this visit.
  for (int i = 0; i < 10; ++i) again->Increase("ship");
  // Six points were left, so the first six of the ten calls raise ship from 1 to 7 and the last
  // four change nothing.
  EXPECT_EQ(Shown(again), (std::vector<std::string>{"6", "7", "2", "0"}));
  again->Decrease("tank");
  EXPECT_EQ(Shown(again), (std::vector<std::string>{"5", "7", "2", "1"}));
}

// A tank weight of 20 is 19 above its start, which would leave 12 - 19 = -7 points; the count has
// to stop at 0, and Increase must then refuse.
TEST_F(MainMenuTest, WeightsRaisedBeyondTheBonusElsewhereLeaveNoPoints) {
  OpenMenu();
  GameManager::instance->tankMultiplier = 20;
  LeaveAndComeBack();
  MainMenu* again = OpenMenu();
  EXPECT_EQ(again->leftNum, 0);
  again->Increase("ship");
  EXPECT_EQ(GameManager::instance->shipMultiplier, 1);
}

// Setting the text directly stands for typing and leaves the record alone; Submit ends the edit
// and writes it.
TEST_F(MainMenuTest, NameFieldsWriteTheRecordWhenAnEditEnds) {
  MainMenu* menu = OpenMenu();
  menu->leaderNameField->text = "typed but not confirmed";
  EXPECT_EQ(GameManager::instance->leaderName, "Aren Vale");
  menu->leaderNameField->Submit("Ilka Brenn");
  menu->partyNameField->Submit("Harbour League");
  EXPECT_EQ(GameManager::instance->leaderName, "Ilka Brenn");
  EXPECT_EQ(GameManager::instance->partyName, "Harbour League");
  // Blanks around a name go; a name left blank becomes the default, which the field then shows.
  menu->defaultLeaderName = "Aren Vale";
  menu->defaultPartyName = "Unity Party";
  menu->leaderNameField->Submit("  Ilka Brenn ");
  EXPECT_EQ(GameManager::instance->leaderName, "Ilka Brenn");
  for (const char* blank : {"", "   "}) {
    menu->leaderNameField->Submit(blank);
    menu->partyNameField->Submit(blank);
    EXPECT_EQ(GameManager::instance->leaderName, "Aren Vale");
    EXPECT_EQ(GameManager::instance->partyName, "Unity Party");
    EXPECT_EQ(menu->leaderNameField->text, "Aren Vale");
  }
}

TEST_F(MainMenuTest, OpenOtherPanelShowsExactlyOneOfTheTwo) {
  MainMenu* menu = OpenMenu();
  // The settings panel is hidden at the start, so this order covers a switch away from the main
  // panel, back to it, and away again.
  for (bool b : {false, true, false}) {
    menu->OpenOtherPanel(b);
    EXPECT_EQ(menu->mainPanel->active(), b);
    EXPECT_EQ(menu->settingsPanel->active(), !b);
  }
  GameObject* credits = MakeWidget("Credits", nullptr, false);
  BringAlive();
  menu->OpenThis(credits);
  EXPECT_TRUE(credits->active());
  menu->CloseThis(credits);
  EXPECT_FALSE(credits->active());
}

TEST_F(MainMenuTest, SlidersShowTheRunsVolumesAndThenDecideThem) {
  Sound music;
  music.name = "Music1";
  music.clip = {"sounds/music1"};
  music.isMusic = true;
  Add<AudioManager>(Make("AudioManager"))->sounds = {music};
  BringAlive();
  // The volumes are set before the menu exists, so the test fails if the sliders write their own
  // starting values over them.
  AudioManager::main->volForAudio = 0.25f;
  AudioManager::main->volForMusic = 0.75f;
  MainMenu* menu = OpenMenu();
  EXPECT_FLOAT_EQ(menu->audioSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(menu->musicSlider->value(), 0.75f);
  menu->musicSlider->SetValue(0.1f);
  Frame();
  EXPECT_FLOAT_EQ(AudioManager::main->volForMusic, 0.1f);
  EXPECT_FLOAT_EQ(AudioManager::main->volForAudio, 0.25f);
  // Exactly one entry means the music started once and was not started again by opening the menu
  // or moving its slider.
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"Music1"});
}

TEST_F(MainMenuTest, LoadLevelChangesSceneAtTheNextFrame) {
  MainMenu* menu = OpenMenu();
  menu->LoadLevel("Sandbox");
  // The menu is still there right after the call, because the scene is replaced in the next frame
  // and not under the running code.
  EXPECT_NE(scene().Find("MenuManager"), nullptr);
  Frame();
  EXPECT_EQ(scene().name(), "Sandbox");
  EXPECT_EQ(scene().Find("MenuManager"), nullptr);
  EXPECT_NE(GameManager::instance, nullptr);
}

}  // namespace
}  // namespace tl::test
