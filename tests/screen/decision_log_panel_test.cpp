// Rows of the decision log as the player reads them: when, what, how it went
// and what it changed, in the current language.

#include "screen/decision_log_panel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/game_scene_fixture.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "services/decision_log.h"
#include "services/language/language.h"

namespace tl::test {
namespace {

class DecisionLogPanelTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "log_policy": "Policy", "log_event": "Event", "log_war": "War on", "log_battle": "Battle for",
      "log_bar": "Recruitment", "log_accepted": "accepted", "log_won": "won", "log_gold": "gold",
      "log_people": "people", "log_stability": "stability", "log_crime": "crime", "log_power": "power",
      "agriculture_big": "Agrarian Economy", "event_plague_yes": "Fund a cure", "police": "Police",
      "log_event_choice": "chose \u201c{0}\u201d", "percent": "{0}%"},
      "Turkish": {"log_event": "Olay", "log_battle": "Savaş", "log_won": "kazanıldı", "log_people": "kişi",
      "log_stability": "istikrar", "log_power": "güç", "log_bar": "Toplama", "log_crime": "suç", "police": "Polis",
      "event_plague_yes": "Tedavi bul", "log_gold": "altın", "log_event_choice": "\u201c{0}\u201d seçildi", "percent": "%{0}"}})";
    Language::ForgetRefresh();
  }
  void TearDown() override { scene().ClearForSceneChange(); }
};

Decision Made(float time, DecisionKind kind, std::string subject,
              DecisionChoice choice = DecisionChoice::None) {
  Decision d;
  d.time = time;
  d.kind = kind;
  d.subject = std::move(subject);
  d.choice = choice;
  return d;
}

TEST_F(DecisionLogPanelTest, ARowSaysWhenWhatHowAndWhatChanged) {
  Decision policy = Made(65, DecisionKind::Policy, "agriculture_big");
  policy.gold = -500;
  Decision plague = Made(130.4f, DecisionKind::Event, "event_plague_yes", DecisionChoice::Accepted);
  plague.gold = -3000;
  plague.stability = 0.2f;  // rounds to nothing, so it is not listed
  Decision battle = Made(601, DecisionKind::Battle, "Brightfield", DecisionChoice::Won);
  battle.population = 3344.4f;
  battle.stability = 10;
  battle.power = 2;
  Decision bar = Made(9, DecisionKind::Bar, "police");
  bar.value = 0.35f;
  bar.crime = -1.6f;

  EXPECT_EQ(DecisionLogPanel::Line(policy), "1:05   Policy: Agrarian Economy   -500 gold");
  // A choice is named by its button's words, not as "accepted" or "declined".
  EXPECT_EQ(DecisionLogPanel::Line(plague), "2:10   Event: chose \u201cFund a cure\u201d   -3000 gold");
  // A territory is named as it is, not looked up as a text key.
  EXPECT_EQ(DecisionLogPanel::Line(battle),
            "10:01   Battle for: Brightfield (won)   +3344 people, +10% stability, +2 power");
  EXPECT_EQ(DecisionLogPanel::Line(bar), "0:09   Recruitment: Police 35%   -2% crime");

  // Each language writes its choices and shares its own way: Turkish puts
  // the percent sign first, after the amount's sign.
  Language::SetLanguage("Turkish");
  EXPECT_EQ(DecisionLogPanel::Line(plague), "2:10   Olay: \u201cTedavi bul\u201d se\u00e7ildi   -3000 altın");
  EXPECT_EQ(DecisionLogPanel::Line(battle),
            "10:01   Savaş: Brightfield (kazanıldı)   +3344 kişi, +%10 istikrar, +2 güç");
  EXPECT_EQ(DecisionLogPanel::Line(bar), "0:09   Toplama: Polis %35   -%2 suç");
  Language::SetLanguage("English");
}

TEST_F(DecisionLogPanelTest, TheNewestComeFirstAndTheBarPagesBack) {
  auto* log = Add<DecisionLog>(Make("History"));
  GameObject* card = MakeWidget("Card");
  auto* panel = Add<DecisionLogPanel>(card);
  // Two rows for five decisions, so there is something to page through.
  for (int i = 0; i < 2; ++i) panel->lines.push_back(Add<Label>(MakeWidget("Row" + std::to_string(i), card)));
  panel->scrollBar = Add<Scrollbar>(MakeWidget("Scroll", card));
  BringAlive();
  for (int i = 0; i < 5; ++i)
    log->decisions.push_back(Made(static_cast<float>(i), DecisionKind::War, "L" + std::to_string(i)));

  panel->Refresh();
  EXPECT_EQ(panel->lines[0]->text, "0:04   War on: L4");
  EXPECT_EQ(panel->lines[1]->text, "0:03   War on: L3");
  // With five decisions and two rows the window can move by three at most, which leaves L1 and L0
  // in view.
  panel->Scroll(1);  // the oldest at the bottom
  EXPECT_EQ(panel->lines[0]->text, "0:01   War on: L1");
  EXPECT_EQ(panel->lines[1]->text, "0:00   War on: L0");
  EXPECT_TRUE(panel->scrollBar->gameObject()->active());

  // The bar still stands at its far end, three rows down a list that now holds one. Refresh has to
  // come back into range, blank the row left over and hide the bar, since everything fits.
  log->decisions.resize(1);  // a take-back shortens the log under the panel
  panel->Refresh();
  EXPECT_EQ(panel->lines[0]->text, "0:00   War on: L0");
  EXPECT_EQ(panel->lines[1]->text, "");
  EXPECT_FALSE(panel->scrollBar->gameObject()->active());
}

}  // namespace
}  // namespace tl::test
