// The secret characters toggle mirrors the record each time its panel opens
// and writes every change back.

#include "shell/secret_characters_toggle.h"

#include <gtest/gtest.h>

#include "runtime/widgets/toggle.h"
#include "services/game_manager.h"
#include "shell_fixture.h"

namespace tl::test {
namespace {

// Checks both directions between a Toggle and the secretCharacters flag of the GameManager record.
// SetUp builds the toggle inside a hidden panel; showing the panel copies the flag to the toggle,
// and changing the toggle writes the flag at once.
class SecretCharactersToggleTest : public ShellFixture {
 protected:
  void SetUp() override {
    record = Add<GameManager>(Make("GameManager"));
    panel = MakeWidget("SettingsPanel", nullptr, false);
    GameObject* object = MakeWidget("SecretToggle", panel);
    toggle = Add<Toggle>(object);
    Add<SecretCharactersToggle>(object)->toggle = toggle;
    BringAlive();
  }
  GameManager* record = nullptr;
  GameObject* panel = nullptr;
  Toggle* toggle = nullptr;
};

TEST_F(SecretCharactersToggleTest, ShowingThePanelPutsTheToggleInTheRecordsState) {
  // The flag changes while the panel is hidden, and the values alternate so that the toggle has to
  // follow it both on and off.
  for (bool stored : {true, false, true}) {
    record->secretCharacters = stored;
    panel->SetActive(true);
    EXPECT_EQ(toggle->isOn(), stored);
    panel->SetActive(false);
  }
}

TEST_F(SecretCharactersToggleTest, ChangingTheToggleWritesTheRecord) {
  panel->SetActive(true);
  toggle->SetIsOn(true);
  EXPECT_TRUE(record->secretCharacters);
  toggle->SetIsOn(false);
  EXPECT_FALSE(record->secretCharacters);
}

TEST_F(SecretCharactersToggleTest, TwoTogglesShareTheOneRecord) {
  GameObject* other = MakeWidget("OtherToggle", panel);
  Toggle* second = Add<Toggle>(other);
  Add<SecretCharactersToggle>(other)->toggle = second;
  BringAlive();
  panel->SetActive(true);
  second->SetIsOn(true);
  EXPECT_TRUE(record->secretCharacters);
  // The first toggle was not touched, so it is only expected to match after the panel has been
  // closed and opened again.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace tl::test
