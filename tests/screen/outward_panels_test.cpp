// The game screen's outward panels: the march countdown, the war information,
// the rival country panel, the border test and the trade hooks.

#include <gtest/gtest.h>

#include "../military/war_fixture.h"
#include "runtime/log.h"

namespace tl::test {
namespace {

using Texts = std::vector<std::string>;

// Tests the parts of the game screen that deal with other countries, on the war fixture. Each test
// adds the territories it needs, calls Begin, then drives the screen directly and reads its labels
// and panels. The selected territory ID links most of them: SetCurrentId chooses it, and the war
// information, border test and trade hooks look up the territory that carries it. Hidden
// territories do not count in that lookup, and several cases rest on this.
class OutwardPanelsTest : public WarFixture {};

TEST_F(OutwardPanelsTest, TheCountdownReadsMinutesAndSecondsWhileTheArmyMarches) {
  struct Case {
    float seconds;
    const char* shown;
  };
  Begin();
  combat->armyGoingToTarget = true;
  // The time is rounded to milliseconds first and then cut to whole seconds: 59.9996 becomes
  // 60.000 and reads 01:00, while 45.7 stays 00:45. Whole hours are dropped, so 3665 seconds, 61
  // minutes and 5 seconds, reads 01:05.
  for (const Case& c : {Case{90, "01:30"}, Case{45.7f, "00:45"}, Case{9.5f, "00:09"},
                        Case{59.9996f, "01:00"},  // the nearest millisecond is a whole minute
                        Case{0.0004f, "00:00"}, Case{3665, "01:05"}}) {
    SCOPED_TRACE(c.seconds);
    combat->combatTime = c.seconds;
    ui->Update();
    EXPECT_EQ(ui->combatTimer->text, c.shown);
  }
  // The label must be emptied, not left at the last time shown.
  combat->armyGoingToTarget = false;  // arrived or called back
  ui->Update();
  EXPECT_EQ(ui->combatTimer->text, "");
}

TEST_F(OutwardPanelsTest, TheWarInformationShowsTheFirstShownMatchAndOurLiveForces) {
  Territory* home = AddTerritory(Territories::A, {}, true);
  Territory* conquered = AddTerritory(Territories::D, {}, true);
  Territory* hidden = AddTerritory(Territories::C, {}, false);
  home->isOwned = conquered->isOwned = true;
  // Two shown territories now carry A. The figures are set on the first one only, so reading the
  // second would show up at once.
  conquered->territoryID = Territories::A;
  // Halves round up on both sides: 20.5 reads 21 and 1000.5 reads 1001, as 27.5 reads 28 for our
  // own power.
  home->enemyPower = 20.5f;
  home->enemySoldierCount = 1000.5f;
  home->enemyTankCount = 3;
  home->enemyShipCount = 4;
  home->enemyAirplaneCount = 5;
  hidden->enemyTerritoryName = "never shown";
  military->power = 27.5f;
  military->soldierCount = 299.5f;
  military->tankCount = 1;
  military->shipCount = 2;
  military->planeCount = 3;
  // A negative count is shown as it is, not raised to zero.
  military->atomicCount = -1;
  Begin();

  ui->InitializeWarInfo();  // nothing tapped yet: the selection is A
  const Texts rivalSide = {"Land A", "21", "1001", "3", "4", "5", "0"};
  // Reads the labels anew at each call, so the same check serves before and after the selection
  // changes.
  auto rival = [&] {
    return Texts{ui->enemyCountryName->text, ui->enemyPower->text, ui->enemySoldier->text,
                 ui->enemyTank->text,        ui->enemyShip->text,  ui->enemyPlane->text,
                 ui->enemyNuke->text};
  };
  auto ours = [&] {
    return Texts{ui->ourPower->text, ui->ourSoldier->text, ui->ourTank->text,
                 ui->ourShip->text,  ui->ourPlane->text,   ui->ourNuke->text};
  };
  EXPECT_EQ(rival(), rivalSide);
  EXPECT_EQ(ours(), (Texts{"28", "300", "1", "2", "3", "-1"}));

  // Only a hidden territory carries C: the rival side keeps its text, ours follows at once.
  ui->SetCurrentId(Territories::C);
  military->soldierCount = 10;
  ui->InitializeWarInfo();
  EXPECT_EQ(rival(), rivalSide);
  EXPECT_EQ(ui->ourSoldier->text, "10");
}

TEST_F(OutwardPanelsTest, EachRivalCountryHasItsFlagNameAndStory) {
  struct Case {
    int32_t index;
    const char* flag;
    const char* name;
    const char* info;
  };
  Begin();
  for (const Case& c :
       {Case{1, "ui/flag_1", "Quillan", "about Quillan"}, Case{2, "ui/flag_3", "Rias", "about Rias"},
        Case{0, "ui/flag_2", "Holy", "about Holy"}, Case{3, "ui/flag_2", "Holy", "about Holy"}}) {
    SCOPED_TRACE(c.index);
    // Closed before each case, so an open panel afterwards is the work of this call.
    ui->aiPanel->SetActive(false);
    ui->OpenAICountryInfoPanel(c.index);
    EXPECT_TRUE(ui->aiPanel->active());
    EXPECT_EQ(ui->aiFlag->sprite.name, c.flag);
    EXPECT_EQ(ui->aiName->text, c.name);
    EXPECT_EQ(ui->aiInfo->text, c.info);
  }
}

TEST_F(OutwardPanelsTest, APanelForARivalOpensOnlyAcrossABorder) {
  Territory* rival = AddTerritory(Territories::C, {}, true);
  Begin();
  ui->SetCurrentId(Territories::C);
  GameObject* panel = ui->warInfoPanel.get();

  // The territory has no border flag yet, so the panel stays shut and the player is told why.
  ui->OpenThisIfIHaveBorder(panel);
  EXPECT_FALSE(panel->active());
  EXPECT_EQ(Notices(), (Texts{"NO BORDER"}));

  rival->iHaveBorderline = true;
  ui->OpenThisIfIHaveBorder(panel);
  EXPECT_TRUE(panel->active());
  EXPECT_TRUE(Notices().empty());

  // A selection whose object is missing is a wiring fault: logged, nothing opened.
  panel->SetActive(false);
  // Drops what was logged so far, so that the check below sees only the lines this selection
  // causes.
  Log::TakeNew();
  // No territory was added for H, unlike C, which exists and merely lacked a border.
  ui->SetCurrentId(Territories::H);
  ui->OpenThisIfIHaveBorder(panel);
  EXPECT_FALSE(panel->active());
  EXPECT_FALSE(Log::TakeNew().empty());
}

TEST_F(OutwardPanelsTest, TheTradeHooksDoNothingWithoutASelectedTerritory) {
  AddTerritory(Territories::C, {}, false)->enemyTerritoryName = "hidden";
  Begin();
  ui->SetCurrentId(Territories::C);
  // Enough gold that a trade wrongly carried out could be seen in the balance.
  economy->SetGold(5000);
  // Opened beforehand, so that its staying open shows TradeApplied left before closing it.
  ui->tradePanel->SetActive(true);
  ui->TradePanelOpened();
  ui->TradeApplied();
  EXPECT_EQ(ui->countryName->text, "");
  EXPECT_EQ(ui->tradeInfo->text, "");
  EXPECT_TRUE(ui->tradePanel->active());
  EXPECT_FLOAT_EQ(economy->Gold(), 5000);
}

}  // namespace
}  // namespace tl::test
