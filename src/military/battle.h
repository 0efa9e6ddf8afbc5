#pragma once
// The battle rules on their own: what a battle between the nation's forces
// and a rival territory brings, for one draw of the defeat's severity. The
// war component applies the result; the war odds run the same rules over
// every draw on a copy of the inputs, so the two can never disagree.

#include <cstdint>
#include <vector>

namespace tl {

class CombatManager;
class Economy;
class Military;
class Population;
class Stability;
class Territory;

/// Everything a battle reads, copied at the moment it is fought.
struct BattleInputs {
  float power = 0;  // the nation's military power
  float soldierCount = 0;
  int32_t tankCount = 0, shipCount = 0, planeCount = 0, atomicCount = 0;
  float population = 0;
  float enemyPower = 0;
  float enemySoldierCount = 0;
  int32_t enemyTankCount = 0, enemyShipCount = 0, enemyAirplaneCount = 0;
  float enemyPopulation = 0;
  float enemyMoney = 0;
  float quenbyPower = 1, dravikPower = 1;  // multipliers of the victory gold

  static BattleInputs Of(const Military& army, const Population& people, const Territory& rival,
                         const CombatManager& war);
};

/// What one battle does to the nation: signed changes, as the summary lists them.
struct BattleOutcome {
  bool won = false;
  float soldier = 0;
  int32_t tank = 0, ship = 0, plane = 0;
  float gold = 0;
  float population = 0;
  int32_t stability = 0;
  int32_t atomic = 0;
};

/// The chance of winning a battle, over the draws it can make.
struct BattleOdds {
  float win = 0;                        // 0..1
  bool exact = true;                    // every draw was tried (false: a sample of them)
  int32_t samples = 0;                  // draws tried
  std::vector<BattleOutcome> outcomes;  // one per draw tried
  float power = 0;                      // the nation's power now
  float enemyPower = 0;                 // the rival's power now
  // What the march can still change: the rival keeps recruiting and buying
  // units until the army arrives, and the battle compares powers only then.
  float marchSeconds = 0;         // how long the army would march
  int32_t rivalPurchases = 0;     // units the rival can buy meanwhile, at most
  float enemyPowerAtArrival = 0;  // the most power the rival can have on arrival
  float needed = 0;               // power still missing for a sure win; 0 when it is sure
};

class Battle {
 public:
  /// A lost battle divides the forces by a number drawn from these, upper end excluded.
  static constexpr int32_t kDivisorFrom = 2;
  static constexpr int32_t kDivisorTo = 5;

  /// The nation wins only with strictly more power; equal power loses.
  static bool Wins(const BattleInputs& in) { return in.enemyPower < in.power; }
  /// The battle with the defeat's divisor `divisor` (unused after a victory).
  static BattleOutcome Fight(const BattleInputs& in, int32_t divisor);
  /// Makes the outcome's changes to the nation: forces, gold, people, stability.
  static void Apply(const BattleOutcome& out, Military& army, Economy& economy, Population& people,
                    Stability& society);
  /// Every outcome the battle can have, one per draw, each equally likely.
  static std::vector<BattleOutcome> AllOutcomes(const BattleInputs& in);
  /// The odds from every draw: the battle draws only its divisor, so the
  /// draws are few and all of them are tried.
  static BattleOdds OddsOf(const BattleInputs& in);
  /// Whole power points to add to `power` so that it is strictly above
  /// `enemyPower` (equal power loses); 0 when it already is.
  static float PowerNeeded(float power, float enemyPower);
};

}  // namespace tl
