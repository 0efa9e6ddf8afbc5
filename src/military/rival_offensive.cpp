/*
 * Runs one rival attack at a time as two countdowns: untilNext leads to a declaration, then
 * arrivesIn leads to the battle. Update drives both, ChooseAttack picks the two lands, Declare
 * starts the march and warns the player, and Fight settles it against the nation's shared figures.
 * Attacker and target both being set is what marks the march, so they are set and cleared
 * together.
 */
#include "military/rival_offensive.h"

#include "economy/economy.h"
#include "economy/population.h"
#include "military/battle.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "military/territory.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "services/audio_manager.h"
#include "services/decision_log.h"
#include "services/difficulty.h"
#include "services/notices.h"
#include "services/phrase.h"
#include "society/stability.h"

namespace tl {

void RivalOffensive::Describe(TypeBuilder<RivalOffensive>& t) {
  t.Singleton("main", &RivalOffensive::main)
      .Field("rivalsAttack", &RivalOffensive::rivalsAttack)
      .Field("firstAttackAfter", &RivalOffensive::firstAttackAfter)
      .Field("attackEvery", &RivalOffensive::attackEvery)
      .Field("marchSeconds", &RivalOffensive::marchSeconds)
      .Field("untilNext", &RivalOffensive::untilNext)
      .Field("attacker", &RivalOffensive::attacker)
      .Field("target", &RivalOffensive::target)
      .Field("arrivesIn", &RivalOffensive::arrivesIn);
}

namespace {

// Our first land; it is never lost, as the nation would be gone with it.
bool IsHome(const Territory& land) {
  // The object's name is used because territoryID becomes A on every owned land.
  return land.gameObject()->name == EnumInfoOf(Territories::A).NameOf(static_cast<int>(Territories::A));
}

}  // namespace

void RivalOffensive::Start() {
  // The level is read once, here; a later change of difficulty does not reach a running game.
  rivalsAttack = Difficulty::Current().rivalsAttack;
  untilNext = firstAttackAfter;
}

bool RivalOffensive::GameOver() const {
  if (Stability::main && Stability::main->canGameEnd) return true;
  if (CombatManager::main && CombatManager::main->gameWillEnd) return true;
  // One land that is not ours keeps the game going; a scene without lands counts as over.
  for (const Territory* land : scene().FindAll<Territory>(true))
    if (!land->isOwned) return false;
  return true;
}

void RivalOffensive::Update() {
  // Both countdowns stand still while this holds, and a march under way keeps its remaining time.
  if (!rivalsAttack || GameOver()) return;
  const float dt = Time::deltaTime();
  if (Marching()) {
    arrivesIn -= dt;
    if (arrivesIn > 0) return;
    Territory& rival = *attacker;
    Territory& land = *target;
    // Cleared before the battle, with the references taken first, so Marching() is already false
    // inside Fight and the next countdown starts even if no battle follows.
    attacker = nullptr;
    target = nullptr;
    untilNext = attackEvery;
    // A land taken back by us meanwhile, or already lost, leaves nothing to fight over.
    if (!rival.isOwned && land.isOwned) Fight(rival, land);
    return;
  }
  untilNext -= dt;
  if (untilNext > 0) return;
  Territory* rival = nullptr;
  Territory* land = nullptr;
  if (ChooseAttack(rival, land))
    Declare(*rival, *land);
  else
    untilNext = attackEvery;  // no one dares yet; look again later
}

bool RivalOffensive::ChooseAttack(Territory*& rival, Territory*& land) const {
  const float garrison = Military::main ? Military::main->power : 0;
  for (Territory* candidate : scene().FindAll<Territory>(true)) {
    // The rival must be strictly stronger: at 30 against 30 it stays at home.
    if (candidate->isOwned || !(garrison < candidate->enemyPower)) continue;
    // On equal power the rival found first is kept.
    if (rival && !(rival->enemyPower < candidate->enemyPower)) continue;
    // A land we took is the frontier; our home land only when it borders nothing else of ours.
    Territory* frontier = nullptr;
    // With neighbours home, X and Y, all ours, the pick goes from home to X and stays there, as
    // only home is replaced.
    for (const Ref<Territory>& neighbour : candidate->borderTerritories)
      if (neighbour && neighbour->isOwned && (!frontier || IsHome(*frontier))) frontier = neighbour.get();
    if (!frontier) continue;
    // Assigned only once a frontier is found, so a stronger rival that borders none of our land
    // cannot displace a weaker one that does.
    rival = candidate;
    land = frontier;
  }
  return rival != nullptr;
}

void RivalOffensive::Declare(Territory& rival, Territory& land) {
  attacker = &rival;
  target = &land;
  arrivesIn = marchSeconds;
  const float ours = Military::main ? Military::main->power : 0;
  // Reckoned against the most the rival can have on arrival, while the message also gives its
  // power of today.
  const float needed = Battle::PowerNeeded(ours, rival.MostPowerAfter(marchSeconds));
  AudioManager::PlayOnMain("BattleBegins");
  Notices::ShowText(
      Phrase::Fill("rival_attack", {rival.enemyTerritoryName, land.enemyTerritoryName, FormatF0(marchSeconds),
                                    FormatF0(ours), FormatF0(rival.enemyPower), FormatF0(needed)}));
}

void RivalOffensive::Fight(Territory& rival, Territory& land) {
  Military* army = Military::main;
  Economy* economy = Economy::main;
  Population* people = Population::main;
  Stability* society = Stability::main;
  const CombatManager* war = CombatManager::main;
  // Without one of these the attack ends with no battle, notice or log entry; Update has already
  // restarted the countdown.
  if (!army || !economy || !people || !society || !war) return;
  // Taken once, before Apply changes anything, so the verdict and the outcome rest on the same
  // figures.
  const BattleInputs inputs = BattleInputs::Of(*army, *people, rival, *war);
  const bool held = Battle::Wins(inputs);
  BattleOutcome out;
  if (held) {
    // A war won on our own soil brings no spoils, only the people's pride.
    out.won = true;
    // The fixed divisor avoids a random draw, and only stability is copied; the other fields keep
    // their defaults.
    out.stability = Battle::Fight(inputs, Battle::kDivisorFrom).stability;
  } else {
    out = Battle::Fight(inputs, Random::Range(Battle::kDivisorFrom, Battle::kDivisorTo));
  }
  // Comes ahead of Apply, with Note after it, so the battle's changes fall between the two calls.
  DecisionLog::Before(false);
  Battle::Apply(out, *army, *economy, *people, *society);
  if (!held) {
    // With gold at -200, the subtraction raises the rival's treasury by 200.
    rival.enemyMoney -= out.gold;  // the rival takes what the nation lost
    if (!IsHome(land)) {
      land.isOwned = false;
      // Ownership had overwritten the identifier with A, so it is read back from the object's
      // name; otherwise a tap on the lost land would select A.
      land.territoryID =
          static_cast<Territories>(EnumInfoOf(Territories::A).ValueOf(land.gameObject()->name));
    }
  }
  AudioManager::PlayOnMain(held ? "BattleWon" : "BattleLost");
  Notices::ShowText(
      Phrase::Fill(held ? "rival_attack_held" : (IsHome(land) ? "rival_attack_home" : "rival_attack_lost"),
                   {rival.enemyTerritoryName, land.enemyTerritoryName}));
  DecisionLog::Note(DecisionKind::attacked, rival.enemyTerritoryName,
                    held ? DecisionChoice::Won : DecisionChoice::Lost);
}

}  // namespace tl
