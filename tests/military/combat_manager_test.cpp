// Wars from the declaration to the battle summary: the march, the battle in
// the arrival frame, what victory and defeat change, retreat and the capital.

#include "military/combat_manager.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "war_fixture.h"

namespace tl::test {
namespace {

using Texts = std::vector<std::string>;

class CombatManagerTest : public WarFixture {
 protected:
  void SetUp() override {
    WarFixture::SetUp();
    target = AddTerritory(Territories::C, kTargetPosition);
    target->enemyTerritoryName = "Carthen";
    target->enemyPower = 21;
    target->enemySoldierCount = 1000;
    target->enemyTankCount = 7;
    target->enemyShipCount = 5;
    target->enemyAirplaneCount = 2;
    target->enemyPopulation = 500;
    target->enemyMoney = 800;
    neighbour = AddTerritory(Territories::B, {0, 0, 0});
    military->power = 30;
    military->soldierCount = 400;
    military->tankCount = 1;
    ui->SetCurrentId(Territories::C);
  }

  /// Starts the scene with a known treasury, nation and mood.
  void Start() {
    Begin();
    economy->SetGold(100);
    SetPeople(10000);
    stability->stabilityPercentage = 50;
  }

  /// Declares war and runs the march to its last frame before arrival (1 s left).
  void MarchToLastSecond() {
    combat->DeclareWar();
    ASSERT_TRUE(combat->armyGoingToTarget);
    Frame(89, 1.0f);
    ASSERT_TRUE(combat->armyGoingToTarget);
    Heard();
  }

  static constexpr Vector3 kTargetPosition{3, 4, 0};
  Territory* target = nullptr;
  Territory* neighbour = nullptr;
};

TEST_F(CombatManagerTest, AWonWarConquersTheTerritoryAndBringsItsSpoils) {
  Start();
  TradeOf(target)->tradeOpenOrNot = 7;  // no draw gives this
  TradeOf(neighbour)->tradeOpenOrNot = 7;

  combat->DeclareWar();
  EXPECT_TRUE(combat->armyGoingToTarget);
  EXPECT_FLOAT_EQ(combat->combatTime, 90);
  EXPECT_TRUE(marker->active());
  EXPECT_EQ(combat->_target.get(), target);
  EXPECT_EQ(Heard(), (Texts{"BattleBegins"}));
  EXPECT_FLOAT_EQ(military->soldierCount, 400);  // declaring spends no one

  Frame(89, 1.0f);
  EXPECT_TRUE(combat->armyGoingToTarget);
  EXPECT_FLOAT_EQ(combat->combatTime, 1);
  EXPECT_TRUE(combat->warInfoButton->active());
  EXPECT_FALSE(trail->points().empty());
  EXPECT_FALSE(combat->battleEndPanel->active());
  ui->battlePanel->SetActive(true);
  ui->warInfoPanel->SetActive(true);

  Frame(1, 1.0f);  // time runs out: the battle is fought in this same frame
  EXPECT_FALSE(combat->armyGoingToTarget);
  EXPECT_FALSE(combat->isArmyArrived);
  EXPECT_EQ(combat->_target.get(), nullptr);
  EXPECT_FALSE(combat->warInfoButton->active());
  EXPECT_FALSE(ui->battlePanel->active());
  EXPECT_FALSE(ui->warInfoPanel->active());
  EXPECT_FALSE(marker->active());
  EXPECT_EQ(marker->position(), kHome);
  EXPECT_TRUE(trail->points().empty());
  EXPECT_EQ(Heard(), (Texts{"BattleWon"}));

  // A third of each rival unit kind (truncated), a tenth of its soldiers,
  // gold from its power, four fifths of its people and 10 stability.
  EXPECT_FLOAT_EQ(military->soldierCount, 500);
  EXPECT_EQ(military->tankCount, 1 + 2);
  EXPECT_EQ(military->shipCount, 1);
  EXPECT_EQ(military->planeCount, 0);
  EXPECT_FLOAT_EQ(economy->Gold(), 100 + 605);
  EXPECT_FLOAT_EQ(population->TotalPopulation(), 10400);
  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 60);
  EXPECT_EQ(military->atomicCount, 0);
  EXPECT_TRUE(target->isOwned);
  EXPECT_FALSE(neighbour->isOwned);
  EXPECT_FLOAT_EQ(target->enemyMoney, 800);  // the rival's figures stay as they were
  EXPECT_EQ(ui->groups, CGroups::OurTerritoryPressed);

  EXPECT_TRUE(combat->battleEndPanel->active());
  EXPECT_EQ(combatScreen->winOrLossText->text, "WIN");
  EXPECT_EQ(combatScreen->winOrLossImage->sprite.name, "ui/victory");
  EXPECT_EQ(combatScreen->whoDestroyed->text, "Carthen has fallen");
  EXPECT_EQ(combatScreen->casualities->text,
            "+10% stability\n+400 people\n+605 gold\n+100 soldiers\n+2 tanks\n+1 ship\n0 planes\n0 nukes");
  // Every rival's willingness to trade was drawn again.
  for (Territory* rival : {target, neighbour})
    EXPECT_TRUE(TradeOf(rival)->tradeOpenOrNot == 0 || TradeOf(rival)->tradeOpenOrNot == 1);
  EXPECT_FALSE(combat->gameWillEnd);
}

TEST_F(CombatManagerTest, VictoryGoldFollowsThePoliticiansAndAnAtomicWeaponIsSpent) {
  Start();
  SetPeople(0);
  military->atomicCount = 3;
  combat->SetQuenbyPower(2);
  combat->SetDravikPower(1.5f);
  MarchToLastSecond();
  Frame(1, 1.0f);

  EXPECT_FLOAT_EQ(economy->Gold(), 100 + 1.5f * (2 * 21 * 5) + 500);
  EXPECT_FLOAT_EQ(population->TotalPopulation(), 0);  // an empty nation stays empty
  EXPECT_EQ(military->atomicCount, 2);
  EXPECT_EQ(combatScreen->casualities->text,
            "+10% stability\n+400 people\n+815 gold\n+100 soldiers\n+2 tanks\n+1 ship\n0 planes\n-1 nuke");
}

TEST_F(CombatManagerTest, OnlyAStrictlyGreaterPowerWins) {
  struct Case {
    float ours, theirs;
    const char* status;
  };
  Start();
  for (const Case& c : {Case{21, 21, "LOSE"}, Case{21.01f, 21, "WIN"}, Case{20, 21, "LOSE"}}) {
    SCOPED_TRACE(testing::Message() << c.ours << " against " << c.theirs);
    target->isOwned = false;
    target->enemyPower = c.theirs;
    military->power = c.ours;
    military->soldierCount = 400;
    MarchToLastSecond();
    Frame(1, 1.0f);
    EXPECT_EQ(combatScreen->winOrLossText->text, c.status);
    EXPECT_EQ(target->isOwned, std::string(c.status) == "WIN");
  }
}

struct DefeatCase {
  int32_t divisor;
  float soldiers;
  int32_t tanks, ships, planes, atomic;
  float soldiersLeft;
  int32_t tanksLeft, shipsLeft, planesLeft, atomicLeft;
  const char* lines;  // the summary lines from soldiers on
};

TEST_F(CombatManagerTest, ADefeatCostsAShareOfEverythingRoundedHalfToEven) {
  const DefeatCase cases[] = {
      // 0.5 tanks round to 0, 1.5 ships to 2, 2.5 planes to 2.
      {2, 301, 1, 3, 5, 2, 150.5f, 1, 1, 3, 1, "-151 soldiers\n0 tanks\n-2 ships\n-2 planes\n-1 nuke"},
      {3, 900, 0, 4, 5, 0, 600, 0, 3, 3, 0, "-300 soldiers\n0 tanks\n-1 ship\n-2 planes\n0 nukes"},
      // An army already gone loses no one, and reads 0 rather than -0.
      {4, 0, 2, 6, 10, 1, 0, 2, 4, 8, 0, "0 soldiers\n0 tanks\n-2 ships\n-2 planes\n-1 nuke"},
  };
  Start();
  for (const DefeatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "divisor " << c.divisor);
    economy->SetGold(100);
    SetPeople(10000);
    stability->stabilityPercentage = 50;
    target->enemyMoney = 800;
    military->power = 21;  // equal to the rival: a defeat
    military->soldierCount = 400;
    MarchToLastSecond();
    military->soldierCount = c.soldiers;
    military->tankCount = c.tanks;
    military->shipCount = c.ships;
    military->planeCount = c.planes;
    military->atomicCount = c.atomic;
    SeedForDivisor(c.divisor);
    Frame(1, 1.0f);

    EXPECT_EQ(Heard(), (Texts{"BattleLost"}));
    EXPECT_FLOAT_EQ(military->soldierCount, c.soldiersLeft);
    EXPECT_EQ(military->tankCount, c.tanksLeft);
    EXPECT_EQ(military->shipCount, c.shipsLeft);
    EXPECT_EQ(military->planeCount, c.planesLeft);
    EXPECT_EQ(military->atomicCount, c.atomicLeft);
    // The rival takes its own treasury's worth: ours runs dry, its own doubles.
    EXPECT_FLOAT_EQ(economy->Gold(), 0);
    EXPECT_FLOAT_EQ(target->enemyMoney, 1600);
    EXPECT_FLOAT_EQ(population->TotalPopulation(), 7000);
    EXPECT_FLOAT_EQ(stability->stabilityPercentage, 30);
    EXPECT_FALSE(target->isOwned);
    EXPECT_EQ(combatScreen->winOrLossText->text, "LOSE");
    EXPECT_EQ(combatScreen->winOrLossImage->sprite.name, "ui/defeat");
    EXPECT_EQ(combatScreen->whoDestroyed->text, "heavy losses");
    EXPECT_EQ(combatScreen->casualities->text,
              std::string("-20% stability\n-3000 people\n-800 gold\n") + c.lines);
  }
}

TEST_F(CombatManagerTest, ADeclarationIsRefusedWithoutSoldiersOrWhileMarching) {
  Start();
  military->soldierCount = 299.5f;
  combat->DeclareWar();
  EXPECT_EQ(Notices(), (Texts{"FEW SOLDIERS"}));
  EXPECT_FALSE(combat->armyGoingToTarget);
  EXPECT_FALSE(marker->active());
  EXPECT_TRUE(Heard().empty());

  military->soldierCount = 300;
  combat->DeclareWar();
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(combat->armyGoingToTarget);
  Frame(10, 1.0f);

  // Another territory while marching: refused, the march goes on unchanged.
  ui->SetCurrentId(Territories::B);
  combat->DeclareWar();
  EXPECT_EQ(Notices(), (Texts{"ALREADY AT WAR"}));
  EXPECT_EQ(combat->_target.get(), target);
  EXPECT_FLOAT_EQ(combat->combatTime, 80);
}

// Only a rival's land can be attacked: a selection naming no land, or one of
// ours (a script can select it), sends no army and says why in the log.
TEST_F(CombatManagerTest, ASelectionThatIsNoRivalSendsNoArmy) {
  struct Case {
    const char* what;
    Territories selected;
  };
  for (const Case& c : {Case{"no object named J", Territories::J}, Case{"our own land", Territories::B}}) {
    SCOPED_TRACE(c.what);
    Start();
    neighbour->isOwned = true;
    Log::TakeNew();
    ui->SetCurrentId(c.selected);
    combat->DeclareWar();
    EXPECT_FALSE(combat->armyGoingToTarget);
    EXPECT_FALSE(marker->active());
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(Log::TakeNew().empty());
  }
}

TEST_F(CombatManagerTest, TravelTimeIsHalvedByIndustryTechnologyAndThePolitician) {
  struct Case {
    bool industry, tech, tobrin;
    float seconds;
  };
  Start();
  for (const Case& c :
       {Case{false, false, false, 90}, Case{true, false, false, 45}, Case{false, false, true, 45},
        Case{true, true, false, 22.5f}, Case{true, true, true, 11.25f}}) {
    SCOPED_TRACE(c.seconds);
    economy->industryUnlocked = c.industry;
    economy->techUnlocked = c.tech;
    combat->SetIsTobrinActive(c.tobrin);
    combat->DeclareWar();
    EXPECT_FLOAT_EQ(combat->combatTime, c.seconds);
    combat->ResignBattle();
  }
}

TEST_F(CombatManagerTest, TheMarkerMovesEvenlyAndWaitsWhileThePauseLasts) {
  Start();
  economy->industryUnlocked = economy->techUnlocked = true;
  combat->SetIsTobrinActive(true);
  combat->DeclareWar();

  Frame(360);  // half of 11.25 s at 64 frames a second: about half the way
  const Vector3 half = marker->position();
  EXPECT_NEAR(half.x, (kHome.x + kTargetPosition.x) / 2, 0.01);
  EXPECT_NEAR(half.y, (kHome.y + kTargetPosition.y) / 2, 0.01);

  Time::SetTimeScale(0);
  Frame(500);
  EXPECT_FLOAT_EQ(combat->combatTime, 11.25f / 2);
  EXPECT_EQ(marker->position(), half);
  Time::SetTimeScale(1);

  Frame(359);
  EXPECT_TRUE(combat->armyGoingToTarget);
  // Each frame covers its share of the time still left after it, so the
  // marker stands on the target for the last frame of the march.
  EXPECT_NEAR(marker->position().x, kTargetPosition.x, 1e-4);
  EXPECT_NEAR(marker->position().y, kTargetPosition.y, 1e-4);
  Frame();
  EXPECT_FALSE(combat->armyGoingToTarget);
  EXPECT_TRUE(target->isOwned);
}

TEST_F(CombatManagerTest, ARetreatCallsTheArmyHomeAtNoCost) {
  Start();
  combat->DeclareWar();
  Frame(30, 1.0f);
  EXPECT_NE(marker->position(), kHome);

  combat->ResignBattle();
  EXPECT_FALSE(combat->armyGoingToTarget);
  EXPECT_FALSE(combat->warInfoButton->active());
  EXPECT_FALSE(marker->active());
  EXPECT_EQ(marker->position(), kHome);
  EXPECT_TRUE(trail->points().empty());

  Frame(120, 1.0f);
  EXPECT_FALSE(combat->battleEndPanel->active());
  EXPECT_FALSE(target->isOwned);
  EXPECT_FLOAT_EQ(military->soldierCount, 400);
  EXPECT_FLOAT_EQ(economy->Gold(), 100);

  combat->DeclareWar();  // a fresh march with its full time
  EXPECT_FLOAT_EQ(combat->combatTime, 90);
  EXPECT_TRUE(marker->active());
}

TEST_F(CombatManagerTest, TakingTheCapitalWinsTheWholeMapAndFadesOutThreeSecondsLater) {
  target->isCapital = true;
  Territory* farAway = AddTerritory(Territories::I, {9, 9, 0});
  Start();
  MarchToLastSecond();
  Frame(1, 1.0f);

  for (Territory* territory : {target, neighbour, farAway}) EXPECT_TRUE(territory->isOwned);
  EXPECT_EQ(combatScreen->whoDestroyed->text, "CAPITAL TAKEN");
  EXPECT_EQ(Heard(), (Texts{"BattleWon", "stop()", "Won"}));
  EXPECT_TRUE(combat->gameWillEnd);

  Frame(191);  // 3 s less one frame
  EXPECT_FALSE(combat->gameEndFade->active());
  Frame();
  EXPECT_TRUE(combat->gameEndFade->active());
  EXPECT_FALSE(combat->gameWillEnd);
}

}  // namespace
}  // namespace tl::test
