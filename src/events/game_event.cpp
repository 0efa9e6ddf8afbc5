/*
 * Applies what an event's accept or decline choice does to the gold, stability, forces, population
 * and seats of the running game. Both entry points start with Pay, which looks the price up in
 * GoldCost and either takes it or shows a notice and ends the choice there; then a switch on the
 * type runs the outcome. The outcomes reach the managers through their static main instances, and
 * a missing one is logged without stopping the remaining steps. The event keeps no mark of having
 * been resolved, so a second call charges and applies everything again; the caller must take it
 * out of play.
 */
#include "events/game_event.h"

#include "economy/economy.h"
#include "economy/population.h"
#include "events/politician.h"
#include "events/slot.h"
#include "military/military.h"
#include "military/territory.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "services/announcements.h"
#include "services/audio_manager.h"
#include "services/localized.h"
#include "services/notices.h"
#include "society/stability.h"

namespace tl {

void GameEvent::Describe(TypeBuilder<GameEvent>& t) {
  t.Field("eventName", &GameEvent::eventName)
      .Field("eventInfo", &GameEvent::eventInfo)
      .Field("negativeText", &GameEvent::negativeText)
      .Field("positiveText", &GameEvent::positiveText)
      .Field("negativeButtonText", &GameEvent::negativeButtonText)
      .Field("positiveButtonText", &GameEvent::positiveButtonText)
      .Field("eventSprite", &GameEvent::eventSprite)
      .Field("politician", &GameEvent::politician)
      .Field("type", &GameEvent::type)
      .Operation("AcceptEffect", &GameEvent::AcceptEffect)
      .Operation("DeclineEffect", &GameEvent::DeclineEffect)
      .Operation("GoldCost", &GameEvent::GoldCost)
      .Operation("Affordable", &GameEvent::Affordable);
}

namespace {

/// The manager an outcome needs, or null with the wiring fault logged, so the
/// rest of the outcome still takes place.
template <class T>
T* Needed(T* manager, const char* name, const GameEvent& event) {
  if (!manager) Log::Error("Event " + event.eventName + ": there is no " + name + " in the scene");
  // The pointer comes back unchanged, so a caller can fetch, test and use the manager within a
  // single if.
  return manager;
}

// A negative amount takes gold. The treasury's balance isn't checked here; Pay does that before it
// passes in a negated cost.
void AddGold(const GameEvent& e, float amount) {
  if (Economy* economy = Needed(Economy::main.get(), "Economy", e))
    economy->SetGold(economy->Gold() + amount);
}

void AddStability(const GameEvent& e, float amount) {
  if (Stability* s = Needed(Stability::main.get(), "Stability", e)) s->stabilityPercentage += amount;
}

void AddSoldiers(const GameEvent& e, float amount) {
  if (Military* m = Needed(Military::main.get(), "Military", e)) m->soldierCount += amount;
}

void AddShips(const GameEvent& e, int32_t amount) {
  if (Military* m = Needed(Military::main.get(), "Military", e)) m->shipCount += amount;
}

void AddAtomics(const GameEvent& e, int32_t amount) {
  if (Military* m = Needed(Military::main.get(), "Military", e)) m->atomicCount += amount;
}

// The key is turned into display text before the broadcast, so listeners receive finished wording
// rather than a key.
void Punishment(const std::string& key) {
  Announcements::completed.Raise(CompletedPicture::Punishment, Localized(key));
}

/// Hands over the first of the two promised territories that is not ours yet;
/// false when both already are (or none is set).
bool TakePromisedTerritory(const GameEvent& e) {
  Stability* s = Needed(Stability::main.get(), "Stability", e);
  // Without a Stability manager the promise counts as unfulfilled, so the Dravik outcome takes its
  // failure branch and pays no gold.
  if (!s) return false;
  // The order matters: with territory1 already owned and territory2 not, territory2 is handed
  // over. One call gives away one territory at most.
  for (const Ref<GameObject>& region : {s->territory1, s->territory2}) {
    // An unset reference, or an object without a Territory component, is passed over like an owned
    // one.
    Territory* territory = region ? region->GetComponent<Territory>() : nullptr;
    if (territory && !territory->isOwned) {
      territory->isOwned = true;
      return true;
    }
  }
  return false;
}

}  // namespace

// Goes from the event's card to the seat that Politician::CheckForSlots stored in it. A card that
// was never seated has no such link, so nothing happens. The card's own link stays set afterwards.
void GameEvent::EmptyPoliticianSlot() const {
  if (Politician* card = politician.get())
    if (Slot* seat = card->politiciansSlot.get()) seat->currentPolitician = nullptr;
}

// Affordable and Pay both read their price here, so the check and the charge can't drift apart.
// Rebellion is the one kind whose price is on declining: 2000 gold, where accepting costs
// population instead. The default makes a newly added kind free until it gets a case.
float GameEvent::GoldCost(bool accept) const {
  switch (type) {
    case EventType::Plague:
      return accept ? 3000 : 0;
    case EventType::Rebellion:
      return accept ? 0 : 2000;
    case EventType::ShipWrecked:
      return accept ? 2900 : 0;
    case EventType::PlaneWrecked:
      return accept ? 2200 : 0;
    case EventType::Football:
      return accept ? 1000 : 0;
    case EventType::Atomic:
      return accept ? 10000 : 0;
    default:
      return 0;
  }
}

bool GameEvent::Affordable(bool accept) const {
  // Holding exactly the price is enough: 3000 gold covers the plague's 3000 and leaves 0.
  const float cost = GoldCost(accept);
  // Without a treasury there is nothing to refuse with; the outcome logs that instead.
  return cost <= 0 || !Economy::main || Economy::main->Gold() >= cost;
}

bool GameEvent::Pay(bool accept) const {
  if (!Affordable(accept)) {
    Notices::Show("no_gold_error");
    return false;
  }
  // Free choices skip AddGold, so they don't log a missing Economy. With a price but no Economy,
  // AddGold logs the fault and the outcome still goes ahead.
  if (const float cost = GoldCost(accept); cost > 0) AddGold(*this, -cost);
  return true;
}

void GameEvent::AcceptEffect() const {
  // Must come before the switch: a refused choice has to leave every manager as it was.
  if (!Pay(true)) return;
  switch (type) {
    case EventType::Plague:
      if (Stability* s = Needed(Stability::main.get(), "Stability", *this)) s->isPlagueFinished = true;
      // The growth rate is overwritten, not adjusted, so whatever it was before is lost.
      if (Population* p = Needed(Population::main.get(), "Population", *this)) p->populationGrowthRate = 0;
      break;
    case EventType::Betrayal:
      AddStability(*this, 10);
      EmptyPoliticianSlot();
      if (Economy* economy = Needed(Economy::main.get(), "Economy", *this)) economy->isCorvishActive = false;
      Punishment("corvish_execute");
      AudioManager::PlayOnMain("Death");
      break;
    case EventType::Rebellion:
      if (Population* p = Needed(Population::main.get(), "Population", *this))
        p->SetTotalPopulation(p->TotalPopulation() - 5500);
      // Both answers to a rebellion raise stability by 20; they differ in price, 5500 people here
      // against 2000 gold in DeclineEffect.
      AddStability(*this, 20);
      break;
    case EventType::Assassination:
      AddStability(*this, 20);
      AddSoldiers(*this, -40);
      Punishment("harrow_execute");
      AudioManager::PlayOnMain("Death");
      EmptyPoliticianSlot();
      break;
    case EventType::GoldOrMilitary:
      AddGold(*this, 3000);
      break;
    case EventType::GoldOrStability:
      AddStability(*this, 20);
      if (Stability* s = Needed(Stability::main.get(), "Stability", *this)) s->doctorCount += 100;
      break;
    case EventType::ShipWrecked:
      AddShips(*this, 10);
      break;
    case EventType::PlaneWrecked:
      // The wreck is salvaged as ships, not planes.
      AddShips(*this, 7);
      break;
    case EventType::NewParty:
      AddStability(*this, 20);
      if (Stability* s = Needed(Stability::main.get(), "Stability", *this)) s->crimePercentage -= 20;
      break;
    case EventType::Football:
      AddStability(*this, 15);
      break;
    case EventType::Atomic:
      AddAtomics(*this, 5);
      break;
    case EventType::Dravik:
      // The call itself transfers the territory, so it must run once per acceptance. The 1000 gold
      // is paid only along with a territory; otherwise the player gets just the failure notice and
      // sound.
      if (TakePromisedTerritory(*this)) {
        AddGold(*this, 1000);
        AudioManager::PlayOnMain("Coin");
      } else {
        Notices::Show("dravik_fail");
        AudioManager::PlayOnMain("BattleLost");
      }
      break;
  }
}

void GameEvent::DeclineEffect() const {
  // Rebellion is the only kind that can be refused here, since GoldCost gives 0 for declining any
  // other.
  if (!Pay(false)) return;
  switch (type) {
    case EventType::Betrayal:
      AddStability(*this, -10);
      break;
    case EventType::Rebellion:
      AddStability(*this, 20);
      break;
    case EventType::Assassination:
      AddStability(*this, -20);
      break;
    case EventType::GoldOrMilitary:
      AddSoldiers(*this, 300);
      break;
    case EventType::GoldOrStability:
      AddGold(*this, 4500);
      break;
    case EventType::NewParty:
      // Nothing else happens at once: GameEventManager::NewPartyRevenge watches this flag and
      // starts counting its timer down.
      if (Stability* s = Needed(Stability::main.get(), "Stability", *this)) s->isNewPartyDeclined = true;
      break;
    case EventType::Football:
      AddStability(*this, -20);
      break;
    case EventType::Dravik:
      AddAtomics(*this, 3);
      EmptyPoliticianSlot();
      break;
    // These kinds have no consequence when declined. They are spelled out instead of covered by a
    // default, which lets a compiler's switch warning point at a kind added later.
    case EventType::Plague:
    case EventType::ShipWrecked:
    case EventType::PlaneWrecked:
    case EventType::Atomic:
      break;
  }
}

}  // namespace tl
