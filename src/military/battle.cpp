/*
 * Settles a battle by plain arithmetic on a copied set of figures. BattleInputs::Of takes the
 * copy, Fight turns it into signed changes without touching a component, and Apply adds those
 * changes to the live nation. AllOutcomes and OddsOf run the same Fight for the divisors a defeat
 * can draw. Nothing is kept between calls, and chance stays with the caller, who passes the
 * divisor in.
 */
#include "military/battle.h"

#include <cmath>

#include "economy/economy.h"
#include "economy/population.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "military/territory.h"
#include "runtime/format.h"
#include "society/stability.h"

namespace tl {

namespace {

constexpr int32_t kVictoryStability = 10;
constexpr int32_t kDefeatStability = -20;

// A loss of `count` units when the army is beaten by a factor `divisor`:
// the nearest whole share, halves to the even neighbour.
int32_t UnitLoss(int32_t count, int32_t divisor) {
  if (count == 0) return 0;
  // With divisor 2, 5 units give 2.5 and lose 2, while 7 give 3.5 and lose 4. A lone unit
  // survives, as 0.5 rounds to 0.
  return static_cast<int32_t>(RoundToEven(static_cast<float>(count) / static_cast<float>(divisor)));
}

// The negated loss, without turning a loss of nothing into "-0".
float Negated(float loss) {
  return 0.0f - loss;
}

}  // namespace

BattleInputs BattleInputs::Of(const Military& army, const Population& people, const Territory& rival,
                              const CombatManager& war) {
  BattleInputs in;
  // The figure Military::Update last stored; it is not worked out again from the counts copied
  // below.
  in.power = army.power;
  in.soldierCount = army.soldierCount;
  in.tankCount = army.tankCount;
  in.shipCount = army.shipCount;
  in.planeCount = army.planeCount;
  in.atomicCount = army.atomicCount;
  in.population = people.TotalPopulation();
  in.enemyPower = rival.enemyPower;
  in.enemySoldierCount = rival.enemySoldierCount;
  in.enemyTankCount = rival.enemyTankCount;
  in.enemyShipCount = rival.enemyShipCount;
  in.enemyAirplaneCount = rival.enemyAirplaneCount;
  in.enemyPopulation = rival.enemyPopulation;
  in.enemyMoney = rival.enemyMoney;
  in.quenbyPower = war.quenbyPower();
  in.dravikPower = war.dravikPower();
  return in;
}

BattleOutcome Battle::Fight(const BattleInputs& in, int32_t divisor) {
  BattleOutcome out;
  // One atomic weapon is used up, won or lost. With none in stock the change is 0, so the battle
  // cannot push the count below zero.
  out.atomic = in.atomicCount > 0 ? -1 : 0;
  if (Wins(in)) {
    out.won = true;
    // Whole-number division drops the rest: 8 enemy tanks bring 2, and 2 bring none. Soldiers are
    // fractional, so 25 of them bring 2.5.
    out.tank = in.enemyTankCount / 3;
    out.ship = in.enemyShipCount / 3;
    out.plane = in.enemyAirplaneCount / 3;
    out.soldier = in.enemySoldierCount / 10;
    // With both multipliers at 1, a rival of power 40 brings 1 * (1 * 40 * 5) + 500 = 700.
    out.gold = in.dravikPower * (in.quenbyPower * in.enemyPower * 5) + 500;
    out.population = in.enemyPopulation - in.enemyPopulation / 5;
    out.stability = kVictoryStability;
    return out;
  }
  out.tank = -UnitLoss(in.tankCount, divisor);
  out.ship = -UnitLoss(in.shipCount, divisor);
  out.plane = -UnitLoss(in.planeCount, divisor);
  // Soldiers are not rounded as the units are: 301 with divisor 2 lose 150.5.
  out.soldier = Negated(in.soldierCount == 0 ? 0 : in.soldierCount / static_cast<float>(divisor));
  out.gold = Negated(in.enemyMoney);
  // Worked left to right in float, so 1000 people lose 300. Grouping 3 / 10 first would divide
  // whole numbers and give 0.
  out.population = Negated(in.population * 3 / 10);
  out.stability = kDefeatStability;
  return out;
}

void Battle::Apply(const BattleOutcome& out, Military& army, Economy& economy, Population& people,
                   Stability& society) {
  army.soldierCount += out.soldier;
  army.tankCount += out.tank;
  army.shipCount += out.ship;
  army.planeCount += out.plane;
  economy.SetGold(economy.Gold() + out.gold);
  army.atomicCount += out.atomic;
  people.SetTotalPopulation(people.TotalPopulation() + out.population);
  society.stabilityPercentage += static_cast<float>(out.stability);
}

std::vector<BattleOutcome> Battle::AllOutcomes(const BattleInputs& in) {
  // A victory draws nothing, so it is a single outcome.
  if (Wins(in)) return {Fight(in, kDivisorFrom)};
  std::vector<BattleOutcome> outcomes;
  // Divisors 2, 3 and 4, so a defeat has three outcomes.
  for (int32_t divisor = kDivisorFrom; divisor < kDivisorTo; ++divisor)
    outcomes.push_back(Fight(in, divisor));
  return outcomes;
}

BattleOdds Battle::OddsOf(const BattleInputs& in) {
  BattleOdds odds;
  odds.outcomes = AllOutcomes(in);
  odds.samples = static_cast<int32_t>(odds.outcomes.size());
  int32_t wins = 0;
  for (const BattleOutcome& outcome : odds.outcomes) wins += outcome.won ? 1 : 0;
  // There is at least one sample, so the division is defined. Wins does not look at the divisor,
  // so the result is 1/1 or 0/3.
  odds.win = static_cast<float>(wins) / static_cast<float>(odds.samples);
  odds.power = in.power;
  odds.enemyPower = in.enemyPower;
  // Stands for a battle fought at once; CombatManager::OddsAgainstSelected replaces this and
  // `needed` with figures for the end of the march.
  odds.enemyPowerAtArrival = in.enemyPower;
  odds.needed = PowerNeeded(in.power, in.enemyPower);
  return odds;
}

float Battle::PowerNeeded(float power, float enemyPower) {
  if (enemyPower < power) return 0;
  // Floor plus one, not a rounding up, because equal power loses: 40 against 42.5 needs 3, and 40
  // against 40 needs 1.
  return std::floor(enemyPower - power) + 1;
}

}  // namespace tl
