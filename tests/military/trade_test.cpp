// Buying units from a rival through the game screen's trade hooks: the offer
// worked out from the rival's largest unit count, its refusals, and where the
// units and the gold go.

#include "military/trade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "war_fixture.h"

namespace tl::test {
namespace {

using Texts = std::vector<std::string>;

class TradeTest : public WarFixture {
 protected:
  void SetUp() override {
    WarFixture::SetUp();
    rival = AddTerritory(Territories::C, {}, true);
    rival->enemyMoney = 200;
    ui->SetCurrentId(Territories::C);
  }

  void Start() {
    Begin();
    trade()->randomCost = 400;
    trade()->tradeOpenOrNot = 1;
  }

  void Units(int32_t tanks, int32_t ships, int32_t planes) {
    rival->enemyTankCount = tanks;
    rival->enemyShipCount = ships;
    rival->enemyAirplaneCount = planes;
  }

  /// Opens the trade panel with the divisor the offer is to use.
  void Open(int32_t divisor) {
    ui->tradePanel->SetActive(true);
    SeedForDivisor(divisor);
    ui->TradePanelOpened();
  }

  Trade* trade() { return TradeOf(rival); }
  Territory* rival = nullptr;
};

TEST_F(TradeTest, EveryRivalFixesAWholeUnitPriceAndAMoodAtStart) {
  for (Territories id : {Territories::D, Territories::E, Territories::F, Territories::G, Territories::H})
    AddTerritory(id, {}, true);
  Begin();
  for (Trade* each : scene().FindAll<Trade>()) {
    EXPECT_GE(each->randomCost, 300);
    EXPECT_LE(each->randomCost, 599);
    EXPECT_EQ(each->randomCost, std::floor(each->randomCost));
    EXPECT_TRUE(each->tradeOpenOrNot == 0 || each->tradeOpenOrNot == 1);
    EXPECT_EQ(each->territory.get(), each->gameObject()->GetComponent<Territory>());
  }
}

struct OfferCase {
  int32_t tanks, ships, planes, divisor;
  const char* info;
  int32_t tanksLeft, shipsLeft, planesLeft;  // the rival's counts after buying
  int32_t ourTanks, ourShips, ourPlanes;
};

TEST_F(TradeTest, TheRivalOffersItsLargestKindAndBuyingMovesUnitsAndGold) {
  const OfferCase cases[] = {
      // Nothing to sell still offers one tank, which leaves the rival owing one.
      {0, 0, 0, 2, "400 gold for 1 tank", -1, 0, 0, 1, 0, 0},
      {1, 0, 0, 2, "800 gold for 2 tanks", -1, 0, 0, 2, 0, 0},  // 1.5 rounds to 2
      {0, 5, 0, 2, "1600 gold for 4 ships", 0, 1, 0, 0, 4, 0},  // 3.5 to 4
      {0, 5, 0, 3, "1200 gold for 3 ships", 0, 2, 0, 0, 3, 0},
      {0, 0, 5, 4, "800 gold for 2 planes", 0, 0, 3, 0, 0, 2},  // 2.25 to 2
      {2, 0, 0, 4, "800 gold for 2 tanks", 0, 0, 0, 2, 0, 0},   // 1.5 to 2
      {3, 3, 1, 3, "800 gold for 2 tanks", 1, 3, 1, 2, 0, 0},   // a tie goes to tanks...
      {1, 4, 4, 2, "1200 gold for 3 ships", 1, 1, 4, 0, 3, 0},  // ...then to ships
  };
  Start();
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.info);
    Units(c.tanks, c.ships, c.planes);
    military->tankCount = military->shipCount = military->planeCount = 0;
    economy->SetGold(5000);
    rival->enemyMoney = 200;
    trade()->tradeOpenOrNot = 1;

    Open(c.divisor);
    EXPECT_EQ(ui->tradeInfo->text, c.info);
    EXPECT_EQ(ui->countryName->text, "Land C");
    EXPECT_EQ(ui->countryImage->sprite.name, "map/territory_C");

    ui->TradeApplied();
    const float paid = 5000 - economy->Gold();
    EXPECT_EQ(rival->enemyTankCount, c.tanksLeft);
    EXPECT_EQ(rival->enemyShipCount, c.shipsLeft);
    EXPECT_EQ(rival->enemyAirplaneCount, c.planesLeft);
    EXPECT_EQ(military->tankCount, c.ourTanks);
    EXPECT_EQ(military->shipCount, c.ourShips);
    EXPECT_EQ(military->planeCount, c.ourPlanes);
    EXPECT_FLOAT_EQ(paid, 400.0f * static_cast<float>(c.ourTanks + c.ourShips + c.ourPlanes));
    EXPECT_FLOAT_EQ(rival->enemyMoney, 200 + paid);
    EXPECT_FALSE(ui->tradePanel->active());
    EXPECT_EQ(Heard(), (Texts{"Coin"}));
    EXPECT_TRUE(Notices().empty());
  }
}

TEST_F(TradeTest, ARefusedTradeClosesThePanelAndChangesNothing) {
  struct Case {
    const char* name;
    int32_t willing;
    bool atWar;
    float gold;
    const char* notice;
  };
  Start();
  // 5 ships at divisor 3: 3 ships for 1200 gold.
  for (const Case& c :
       {Case{"unwilling", 0, false, 5000, "UNWILLING"}, Case{"at war", 1, true, 5000, "AT WAR"},
        Case{"a gold short", 1, false, 1199.9f, "NO GOLD"}}) {
    SCOPED_TRACE(c.name);
    Units(0, 5, 0);
    trade()->tradeOpenOrNot = c.willing;
    combat->armyGoingToTarget = c.atWar;
    economy->SetGold(c.gold);
    Open(3);
    EXPECT_EQ(ui->tradeInfo->text, c.willing ? "1200 gold for 3 ships" : "NOT WILLING");
    EXPECT_EQ(ui->tradeBuyButton->active(), c.willing == 1);  // no Buy while they are not selling

    ui->TradeApplied();
    EXPECT_EQ(Notices(), (Texts{c.notice}));
    EXPECT_FALSE(ui->tradePanel->active());
    EXPECT_EQ(rival->enemyShipCount, 5);
    EXPECT_EQ(military->shipCount, 0);
    EXPECT_FLOAT_EQ(economy->Gold(), c.gold);
    EXPECT_FLOAT_EQ(rival->enemyMoney, 200);
    EXPECT_TRUE(Heard().empty());
  }
}

TEST_F(TradeTest, ExactlyEnoughGoldBuys) {
  Start();
  Units(0, 5, 0);
  economy->SetGold(1200);
  Open(3);
  ui->TradeApplied();
  EXPECT_FLOAT_EQ(economy->Gold(), 0);
  EXPECT_EQ(military->shipCount, 3);
}

// The terms are drawn anew at every look; a look that finds them changed
// says so, while a first look, the same terms or a fresh deal after a
// purchase say nothing.
TEST_F(TradeTest, ReopeningSaysWhenTheOfferChanged) {
  Start();
  Units(0, 5, 0);
  economy->SetGold(5000);
  Open(3);
  EXPECT_EQ(ui->tradeInfo->text, "1200 gold for 3 ships");
  Open(3);
  EXPECT_EQ(ui->tradeInfo->text, "1200 gold for 3 ships");
  Open(2);
  EXPECT_EQ(ui->tradeInfo->text, "1600 gold for 4 ships\nCHANGED");
  ui->TradeApplied();
  trade()->tradeOpenOrNot = 1;  // still willing after the deal
  Open(3);
  EXPECT_EQ(ui->tradeInfo->text, "400 gold for 1 ship");
}

TEST_F(TradeTest, AConfirmationFollowsTheRivalsCountsAtThatMoment) {
  Start();
  Units(0, 5, 0);
  economy->SetGold(5000);
  Open(2);
  EXPECT_EQ(ui->tradeInfo->text, "1600 gold for 4 ships");

  rival->enemyTankCount = 9;  // the rival bought tanks while the panel was open
  ui->TradeApplied();
  EXPECT_EQ(military->tankCount, 6);  // 9 / 2 + 1 = 5.5, to the even 6
  EXPECT_EQ(military->shipCount, 0);
  EXPECT_EQ(rival->enemyTankCount, 3);
  EXPECT_FLOAT_EQ(economy->Gold(), 5000 - 6 * 400);
}

}  // namespace
}  // namespace tl::test
