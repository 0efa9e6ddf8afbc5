// The presenters keep a label's words until the text store's revision or what
// the label says changes. Whatever changes the words (another language, a text
// the game adds) must show at the very next frame, also while paused, exactly
// as a label built afresh would read. (Edits of the text file are followed
// through the same revision; the text store's own tests edit a file of theirs.)

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"

namespace tl {
namespace {

// Labels of every presenter that keeps its words: the society report, the
// head-up display, the economy screen and the net income.
const char* const kWorded[] = {
    "WhatPeopleThinkText", "PeopleHappinessText", "GoldDrainText",     "EconomySituationText",
    "DoctorCountText",     "CrimeRateText",       "PopulationText",    "StabilityText",
    "TankCostText",        "EconomyGrowthText",   "CurrentPolicyText", "NetIncomeText",
};

class WordedLabelsTest : public ::testing::Test {
 protected:
  WordedLabelsTest() {
    test::OpenRealGame(temp);
    Language::SetLanguage("English");
    for (const char* line :
         {"seed 3", "scene Sandbox", "run 5", "set Economy.main.Gold 3000", "set Economy.main.policyIndex 0",
          "call Economy.main.ChangeEconomicGrowth()", "run 2", "speed 0"})
      console.Execute(line);
  }

  Label* LabelOf(const std::string& name) {
    GameObject* object = engine.scene().Find(name);
    return object ? object->GetComponent<Label>() : nullptr;
  }

  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const char* name : kWorded) texts.push_back(LabelOf(name)->text);
    return texts;
  }

  test::TempFolder temp;
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  Console console{engine, out, &audio};
};

TEST_F(WordedLabelsTest, WhatChangesTheWordsShowsAtTheNextPausedFrameAsAFreshLabelReads) {
  for (const char* name : kWorded) ASSERT_NE(LabelOf(name), nullptr) << name;
  engine.Frame(1.0f / 60);
  const std::vector<std::string> english = Texts();

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"another language", [] { Language::SetLanguage("German"); }},
      {"a third language", [] { Language::SetLanguage("Spanish"); }},
      {"back to the first language", [] { Language::SetLanguage("English"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const std::vector<std::string> before = Texts();
    change.apply();
    engine.Frame(1.0f / 60);
    const std::vector<std::string> shown = Texts();
    EXPECT_NE(shown, before) << "nothing followed the change";
    // A label written over is built afresh: that is what each should have read.
    for (const char* name : kWorded) LabelOf(name)->text = "";
    engine.Frame(1.0f / 60);
    EXPECT_EQ(shown, Texts());
  }
  EXPECT_EQ(Texts(), english);
}

}  // namespace
}  // namespace tl
