/*
 * Runs a war in stages, one frame at a time. DeclareWar checks the order and starts the clock,
 * Update moves the marker and counts combatTime down, and on arrival EndCombat settles the battle
 * with the Battle rules, shows the summary and then applies the changes. The flags
 * armyGoingToTarget and isArmyArrived carry the stage from frame to frame. The fall of a capital
 * sets gameWillEnd, which starts a separate countdown to the closing fade.
 */
#include "military/combat_manager.h"

#include <algorithm>

#include "economy/economy.h"
#include "economy/population.h"
#include "military/battle.h"
#include "military/military.h"
#include "military/territory.h"
#include "military/trade.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/trail.h"
#include "services/audio_manager.h"
#include "services/decision_log.h"
#include "services/notices.h"
#include "society/stability.h"

namespace tl {

void CombatManager::Describe(TypeBuilder<CombatManager>& t) {
  t.Singleton("main", &CombatManager::main)
      .Field("_target", &CombatManager::_target)
      .Field("combatTime", &CombatManager::combatTime)
      .Field("symbol", &CombatManager::symbol)
      .Field("warInfoButton", &CombatManager::warInfoButton)
      .Field("gameEndFade", &CombatManager::gameEndFade)
      .Field("symbolsFirstPos", &CombatManager::symbolsFirstPos)
      .Field("population", &CombatManager::population)
      .Field("economy", &CombatManager::economy)
      .Field("military", &CombatManager::military)
      .Field("stability", &CombatManager::stability)
      .Field("armyGoingToTarget", &CombatManager::armyGoingToTarget)
      .Field("isArmyArrived", &CombatManager::isArmyArrived)
      .Field("gameWillEnd", &CombatManager::gameWillEnd)
      .Field("gameEndIn", &CombatManager::gameEndIn)
      .Field("battleEndPanel", &CombatManager::battleEndPanel)
      .Property("quenbyPower", &CombatManager::quenbyPower, &CombatManager::SetQuenbyPower)
      .Property("dravikPower", &CombatManager::dravikPower, &CombatManager::SetDravikPower)
      .Property("isTobrinActive", &CombatManager::isTobrinActive, &CombatManager::SetIsTobrinActive)
      .Operation("DeclareWar", &CombatManager::DeclareWar)
      .Operation("ResignBattle", &CombatManager::ResignBattle);
}

namespace {

constexpr float kFullTravelTime = 90;
constexpr float kSoldiersNeeded = 300;
// Does not limit t itself; Update passes a share already held between 0 and 1.
Vector3 Lerp(Vector3 from, Vector3 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

}  // namespace

void CombatManager::Start() {
  ReachMains(population, economy, military, stability);
  // Taken before a march can move the marker, since SendMarkerHome puts it back at this spot.
  if (symbol) symbolsFirstPos = symbol->position();
}

void CombatManager::DeclareWar() {
  // One march at a time: a second order would replace _target and restart the clock of the army
  // already under way.
  if (armyGoingToTarget) {
    Notices::Show("already_in_war_error");
    return;
  }
  if (!military || military->soldierCount < kSoldiersNeeded) {
    Notices::Show("no_soldier_error");
    return;
  }
  // The target is found before anything changes: an army sent toward no
  // territory would march forever and never fight.
  Territory* target = SelectedTerritory();
  if (!target) {
    Log::Error("CombatManager: no territory object named \"" + SelectedName() + "\" to attack");
    return;
  }
  if (target->isOwned) {
    Log::Error("CombatManager: \"" + SelectedName() + "\" is our own land, not a rival to attack");
    return;
  }

  // Logged only once the refusals above are past. Before() comes ahead of the first changed field
  // and Note() after the last, so the two enclose the whole decision.
  DecisionLog::Before();
  // Fixed at departure: a bonus unlocked during the march does not shorten it.
  combatTime = TravelTime();
  AudioManager::PlayOnMain("BattleBegins");
  armyGoingToTarget = true;
  SetShown(symbol, true);
  _target = target;
  DecisionLog::Note(DecisionKind::War, target->enemyTerritoryName);
}

std::string CombatManager::SelectedName() const {
  const Territories id = Territory::Selected();
  return EnumInfoOf(id).NameOf(static_cast<int>(id));
}

Territory* CombatManager::SelectedTerritory() const {
  // Objects are found by the name of the enum value, so a territory's object must be called
  // exactly that. An object without a Territory component gives null too.
  GameObject* object = scene().Find(SelectedName());
  return object ? object->GetComponent<Territory>() : nullptr;
}

std::optional<BattleOdds> CombatManager::OddsAgainstSelected() const {
  const Territory* rival = SelectedTerritory();
  if (!rival || !military || !population) return std::nullopt;
  BattleOdds odds = Battle::OddsOf(BattleInputs::Of(*military, *population, *rival, *this));
  odds.marchSeconds = TravelTime();
  odds.rivalPurchases = rival->PurchasesWithin(odds.marchSeconds);
  // The larger of the two, so the forecast never falls below the power the rival has now.
  odds.enemyPowerAtArrival = std::max(odds.enemyPower, rival->MostPowerAfter(odds.marchSeconds));
  // OddsOf measured `needed` against the rival's present power, so it is worked out again for the
  // arrival. With 50 against 45 now nothing is missing, but if the rival can reach 52, floor(2) +
  // 1 = 3 is. The win chance still describes a battle fought now.
  odds.needed = Battle::PowerNeeded(odds.power, odds.enemyPowerAtArrival);
  return odds;
}

// Each bonus halves what is left, so their order does not matter: one gives 45 seconds, two 22.5,
// all three 11.25. Without an economy its two bonuses simply do not count.
float CombatManager::TravelTime() const {
  float time = kFullTravelTime;
  if (economy && economy->industryUnlocked) time /= 2;
  if (economy && economy->techUnlocked) time /= 2;
  if (isTobrinActive_) time /= 2;
  return time;
}

void CombatManager::ResignBattle() {
  if (isArmyArrived) return;
  // This alone stops the march, as Update counts down and moves the marker only while the flag is
  // set.
  armyGoingToTarget = false;
  SetShown(warInfoButton, false);
  SendMarkerHome();
}

void CombatManager::SendMarkerHome() {
  if (!symbol) return;
  symbol->SetActive(false);
  if (Trail* trail = symbol->GetComponent<Trail>()) trail->Clear();
  symbol->SetPosition(symbolsFirstPos);
}

void CombatManager::Update() {
  const float dt = Time::deltaTime();

  if (gameWillEnd) {
    gameEndIn -= dt;
    if (gameEndIn <= 0) {
      SetShown(gameEndFade, true);
      // Cleared so that the fade is started once and the countdown stops.
      gameWillEnd = false;
    }
  }

  if (armyGoingToTarget) {
    SetShown(warInfoButton, true);
    combatTime -= dt;
    if (symbol && _target) {
      // The share of the remaining way that this frame is of the remaining time,
      // so the marker gets there just as the time runs out.
      const float share = combatTime > 0 ? std::clamp(dt / combatTime, 0.0f, 1.0f) : 1.0f;
      // combatTime has already lost this frame's dt: with 2.5 seconds left and a frame of 0.5, the
      // marker covers 0.5 / 2 = 0.25 of the remaining way. The share is taken from the current
      // position each frame, so it grows as the time shrinks, and at zero the marker lands on the
      // target.
      symbol->SetPosition(Lerp(symbol->position(), _target->gameObject()->position(), share));
    }
    if (combatTime <= 0) {
      // Both flags change together: from here ResignBattle does nothing, and the block below
      // fights the battle in this same frame.
      armyGoingToTarget = false;
      isArmyArrived = true;
      SendMarkerHome();
    }
  }

  if (isArmyArrived) {
    SetShown(warInfoButton, false);
    EndCombat();
    // Released only after EndCombat, which still reads it.
    _target = nullptr;
  }
}

void CombatManager::EndCombat() {
  // Cleared first, so that the early returns below also end the war. Left set, it would make
  // Update call this again in every frame.
  isArmyArrived = false;
  arrived.Raise();
  Territory* target = _target.get();
  if (!target) {
    // The territory was removed while the army marched: there is no one left to fight.
    Log::Error("CombatManager: the army arrived but its target is gone");
    return;
  }
  if (!military || !economy || !population || !stability) {
    Log::Error("CombatManager: a battle needs the military, economy, population and stability");
    return;
  }
  Military& army = *military;

  // One copy serves both the test for a win and the outcome, so the two agree whatever happens to
  // the live objects in between.
  const BattleInputs inputs = BattleInputs::Of(army, *population, *target, *this);
  const bool won = Battle::Wins(inputs);
  // Only a defeat draws, and the draw comes before anything is shown or played.
  const BattleOutcome out =
      Battle::Fight(inputs, won ? 0 : Random::Range(Battle::kDivisorFrom, Battle::kDivisorTo));
  DecisionLog::Before(false);
  AudioManager::PlayOnMain(won ? "BattleWon" : "BattleLost");
  BattleSummary summary;
  summary.conquered = won ? target : nullptr;
  summary.capital = won && target->isCapital;
  summary.changes = out;
  // Must stay ahead of Apply: listeners of `fought` get the changes beside figures that do not
  // contain them yet, and would otherwise count them twice.
  ShowBattleSummary(summary);

  Battle::Apply(out, army, *economy, *population, *stability);
  if (won) {
    // Set before the broadcast, and after Apply, because GameScore freezes the score inside
    // `conquered` when a capital falls. It counts owned territories and reads gold and stability
    // at that moment, so all of them must be up to date.
    target->isOwned = true;
    conquered.Raise(*target);
  } else {
    // out.gold is negative here: a change of -400 raises enemyMoney by 400.
    target->enemyMoney -= out.gold;  // the rival takes what the nation lost
  }
  DecisionLog::Note(DecisionKind::Battle, target->enemyTerritoryName,
                    won ? DecisionChoice::Won : DecisionChoice::Lost);
}

void CombatManager::ShowBattleSummary(const BattleSummary& summary) {
  // Hidden rivals too: a battle changes every rival's mood, seen or not.
  for (Trade* trade : scene().FindAll<Trade>(true)) trade->Dice();

  SetShown(battleEndPanel, true);
  fought.Raise(*this, summary);
  if (summary.capital) {
    // The whole map falls with the capital, hidden regions included.
    for (Territory* territory : scene().FindAll<Territory>(true)) territory->isOwned = true;
    // The countdown of gameEndIn begins in the next frame, since Update checks this flag before it
    // comes to the battle.
    gameWillEnd = true;
    if (AudioManager::main) {
      AudioManager::main->Stop();
      AudioManager::main->Play("Won");
    }
  }
}

}  // namespace tl
