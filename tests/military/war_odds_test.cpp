// The odds of a war against the selected rival come from the same battle
// rules the war applies: over every draw the battle can make, the odds and
// the losses they list match what the real battle then does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "military/battle.h"
#include "war_fixture.h"

namespace tl::test {
namespace {

class WarOddsTest : public WarFixture {
 protected:
  void SetUp() override {
    WarFixture::SetUp();
    rival = AddTerritory(Territories::D, {4, 2, 0});
    rival->enemyPower = 40;
    rival->enemySoldierCount = 900;
    rival->enemyTankCount = 8;
    rival->enemyShipCount = 4;
    rival->enemyAirplaneCount = 5;
    rival->enemyPopulation = 700;
    rival->enemyMoney = 300;
    ui->SetCurrentId(Territories::D);
    Begin();
  }

  /// The nation as each battle of a case starts it.
  void Prepare(float power) {
    economy->SetGold(1000);
    SetPeople(10000);
    stability->stabilityPercentage = 50;
    military->power = power;
    military->soldierCount = 700;
    military->tankCount = 5;
    military->shipCount = 3;
    military->planeCount = 1;
    military->atomicCount = 1;
    rival->enemyMoney = 300;
    rival->isOwned = false;
  }

  /// Fights the real battle with the defeat divisor `divisor` and returns what it changed.
  BattleOutcome FightWith(int32_t divisor, float power) {
    Prepare(power);
    combat->DeclareWar();
    Frame(89, 1.0f);
    SeedForDivisor(divisor);
    const float gold = economy->Gold(), people = population->TotalPopulation();
    const float soldiers = military->soldierCount, mood = stability->stabilityPercentage;
    const int32_t tanks = military->tankCount, ships = military->shipCount, planes = military->planeCount;
    const int32_t atomics = military->atomicCount;
    Frame(1, 1.0f);
    BattleOutcome seen;
    seen.won = rival->isOwned;
    seen.soldier = military->soldierCount - soldiers;
    seen.tank = military->tankCount - tanks;
    seen.ship = military->shipCount - ships;
    seen.plane = military->planeCount - planes;
    seen.gold = economy->Gold() - gold;
    seen.population = population->TotalPopulation() - people;
    seen.stability = static_cast<int32_t>(stability->stabilityPercentage - mood);
    seen.atomic = military->atomicCount - atomics;
    return seen;
  }

  Territory* rival = nullptr;
};

// Changes read back as before-minus-after differ from the outcome in the last float digits.
bool Near(float a, float b) {
  return std::abs(a - b) <= 1e-3f * std::max(1.0f, std::abs(b));
}

bool Same(const BattleOutcome& a, const BattleOutcome& b) {
  return a.won == b.won && Near(a.soldier, b.soldier) && a.tank == b.tank && a.ship == b.ship &&
         a.plane == b.plane && Near(a.gold, b.gold) && Near(a.population, b.population) &&
         a.stability == b.stability && a.atomic == b.atomic;
}

TEST_F(WarOddsTest, OddsAndLossesMatchTheRealBattleOverEveryDraw) {
  // Stronger, equal (a defeat) and weaker than the rival's 40.
  for (float power : {41.0f, 40.0f, 12.0f}) {
    SCOPED_TRACE(testing::Message() << "power " << power);
    Prepare(power);
    military->power = power;
    const std::optional<BattleOdds> odds = combat->OddsAgainstSelected();
    ASSERT_TRUE(odds.has_value());
    EXPECT_TRUE(odds->exact);
    ASSERT_EQ(odds->samples, static_cast<int32_t>(odds->outcomes.size()));

    // Every draw the battle can make, each fought for real from the same start.
    std::vector<BattleOutcome> real;
    for (int32_t divisor = Battle::kDivisorFrom; divisor < Battle::kDivisorTo; ++divisor)
      real.push_back(FightWith(divisor, power));
    const auto wins = std::count_if(real.begin(), real.end(), [](const BattleOutcome& o) { return o.won; });
    EXPECT_FLOAT_EQ(odds->win, static_cast<float>(wins) / static_cast<float>(real.size()));
    // Each real outcome is one the odds listed, as often as they list it.
    for (const BattleOutcome& seen : real) {
      const auto listed = std::count_if(odds->outcomes.begin(), odds->outcomes.end(),
                                        [&](const BattleOutcome& o) { return Same(o, seen); });
      const auto happened =
          std::count_if(real.begin(), real.end(), [&](const BattleOutcome& o) { return Same(o, seen); });
      EXPECT_EQ(listed * static_cast<long>(real.size()), happened * odds->samples)
          << "won " << seen.won << ", soldiers " << seen.soldier << ", gold " << seen.gold;
    }
  }
}

TEST_F(WarOddsTest, ThePowerNeededWinsWhateverTheRivalBuysOnTheMarch) {
  // The rival's treasury decides how many units it can buy in the 90 s march:
  // none, one, or several (a beaten nation's gold doubles it).
  struct Case {
    float rivalMoney;
    int32_t purchases;
  };
  for (const Case& c : {Case{300, 0}, Case{950, 1}, Case{2600, 4}}) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(testing::Message() << "rival money " << c.rivalMoney << ", seed " << seed);
      Prepare(12);
      rival->enemyMoney = c.rivalMoney;
      const std::optional<BattleOdds> odds = combat->OddsAgainstSelected();
      ASSERT_TRUE(odds.has_value());
      EXPECT_FLOAT_EQ(odds->power, 12);
      EXPECT_FLOAT_EQ(odds->marchSeconds, 90);
      EXPECT_EQ(odds->rivalPurchases, c.purchases);
      EXPECT_GE(odds->enemyPowerAtArrival, odds->enemyPower);
      ASSERT_GT(odds->needed, 0);
      // One point less could lose to the strongest purchases.
      EXPECT_LE(12 + odds->needed - 1, odds->enemyPowerAtArrival);

      Random::Seed(seed);
      const float power = 12 + odds->needed;
      combat->DeclareWar();
      for (int32_t second = 0; second < 90; ++second) {
        military->power = power;  // our forces stand still; only the rival's grow
        Frame(1, 1.0f);
      }
      EXPECT_TRUE(rival->isOwned);
    }
  }
}

TEST(PowerNeededTest, StrictlyMoreThanTheRivalInWholePoints) {
  struct Case {
    float power, enemyPower, needed;
  };
  for (const Case& c :
       {Case{41, 40, 0}, Case{40, 40, 1}, Case{12, 40, 29}, Case{39.5f, 40, 1}, Case{0, 0.2f, 1}}) {
    SCOPED_TRACE(testing::Message() << c.power << " against " << c.enemyPower);
    EXPECT_FLOAT_EQ(Battle::PowerNeeded(c.power, c.enemyPower), c.needed);
  }
}

TEST_F(WarOddsTest, NoOddsWithoutASelectedTerritory) {
  ui->SetCurrentId(Territories::H);  // no object named H in this scene
  EXPECT_FALSE(combat->OddsAgainstSelected().has_value());
}

TEST_F(WarOddsTest, ReckoningTheOddsChangesNothingAndDrawsNothing) {
  Prepare(12);
  Random::Seed(5);
  const int32_t next = Random::Range(0, 1000000);
  Random::Seed(5);
  ASSERT_TRUE(combat->OddsAgainstSelected().has_value());
  EXPECT_EQ(Random::Range(0, 1000000), next);
  EXPECT_FLOAT_EQ(economy->Gold(), 1000);
  EXPECT_EQ(military->tankCount, 5);
  EXPECT_FALSE(combat->armyGoingToTarget);
}

}  // namespace
}  // namespace tl::test
