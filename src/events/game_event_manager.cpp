/*
 * Schedules the random events and carries out the player's answer to them. Each frame Update runs
 * the countdowns down; one that runs out asks FreeSlot for an empty slot, and Place puts the event
 * there by its number in gameEvents. Once an event is the active one, Resolve runs its accept or
 * decline effect, empties its slot and notes the decision. Countdowns, happened flags and slots
 * are shared by these steps, and flags in Stability switch some countdowns on. The numbers passed
 * to Place are fixed in the code, so the order of gameEvents must not change.
 */
#include "events/game_event_manager.h"

#include "economy/economy.h"
#include "events/active_event.h"
#include "events/event_slot.h"
#include "events/event_type.h"
#include "events/politician.h"
#include "events/slot.h"
#include "military/military.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/single_instance.h"
#include "runtime/time.h"
#include "services/announcements.h"
#include "services/audio_manager.h"
#include "services/decision_log.h"
#include "services/localized.h"
#include "services/notices.h"
#include "society/stability.h"

namespace tl {

// A new timed event needs its timer and its happened flag registered here, besides a row in the
// table in Update.
void GameEventManager::Describe(TypeBuilder<GameEventManager>& t) {
  t.Field("gameEvents", &GameEventManager::gameEvents)
      .Field("eventSlots", &GameEventManager::eventSlots)
      .Field("minTriggerTimeCorvish", &GameEventManager::minTriggerTimeCorvish)
      .Field("maxTriggerTimeCorvish", &GameEventManager::maxTriggerTimeCorvish)
      .Field("rebellionTime", &GameEventManager::rebellionTime)
      .Field("goldOrMilitaryTime", &GameEventManager::goldOrMilitaryTime)
      .Field("goldOrStabilityTime", &GameEventManager::goldOrStabilityTime)
      .Field("shipWreckedTime", &GameEventManager::shipWreckedTime)
      .Field("planeWreckedTime", &GameEventManager::planeWreckedTime)
      .Field("plagueTime", &GameEventManager::plagueTime)
      .Field("newPartyTime", &GameEventManager::newPartyTime)
      .Field("harrowTime", &GameEventManager::harrowTime)
      .Field("footballTime", &GameEventManager::footballTime)
      .Field("atomicTime", &GameEventManager::atomicTime)
      .Field("dravikTime", &GameEventManager::dravikTime)
      .Field("corvishTime", &GameEventManager::corvishTime)
      .Field("isCorvish", &GameEventManager::isCorvish)
      .Field("corvishCorruptions", &GameEventManager::corvishCorruptions)
      .Field("isRebellion", &GameEventManager::isRebellion)
      .Field("isGoldOrMilitary", &GameEventManager::isGoldOrMilitary)
      .Field("isGoldOrStability", &GameEventManager::isGoldOrStability)
      .Field("isShipWrecked", &GameEventManager::isShipWrecked)
      .Field("isPlaneWrecked", &GameEventManager::isPlaneWrecked)
      .Field("isPlague", &GameEventManager::isPlague)
      .Field("isNewParty", &GameEventManager::isNewParty)
      .Field("isHarrow", &GameEventManager::isHarrow)
      .Field("isFootball", &GameEventManager::isFootball)
      .Field("isAtomic", &GameEventManager::isAtomic)
      .Field("isDravik", &GameEventManager::isDravik)
      .Field("stability", &GameEventManager::stability)
      .Field("revengeOnBram", &GameEventManager::revengeOnBram)
      .Field("revengeOnKestrin", &GameEventManager::revengeOnKestrin)
      .Event("onEdrinCorvishActive", &GameEventManager::onEdrinCorvishActive)
      .Operation("TriggerCorvish", &GameEventManager::TriggerCorvish)
      .Operation("Resolve", &GameEventManager::Resolve);
}

void GameEventManager::Start() {
  ReachMains(stability);
  // A missing asset is only logged; NewPartyRevenge tests each reference before comparing, so that
  // politician is simply never matched.
  if (!revengeOnBram) Log::Error("GameEventManager: no revengeOnBram politician asset");
  if (!revengeOnKestrin) Log::Error("GameEventManager: no revengeOnKestrin politician asset");
}

void GameEventManager::Update() {
  // The call order settles who gets a scarce slot: betrayal, plague, the table from top to bottom,
  // then rebellion. If plague and football run out in the same frame with one slot free, plague
  // takes it and football tries again next frame.
  CorvishEffect();
  Plague();
  // One row per timed event kind, in the order they claim free slots: its
  // countdown, whether it has happened, its place in gameEvents and the
  // politician that must be in office for it to run at all.
  struct Countdown {
    EventType kind;
    // Pointers to members let one static table serve any instance; they are bound to this manager
    // in the loop below.
    float GameEventManager::*timer;
    bool GameEventManager::*happened;
    int32_t eventNumber;
    // Rows that leave this out get a null pointer, which means the countdown runs unconditionally.
    bool Stability::*onlyWhile;
  };
  static const Countdown kCountdowns[] = {
      {EventType::GoldOrMilitary, &GameEventManager::goldOrMilitaryTime, &GameEventManager::isGoldOrMilitary,
       2},
      {EventType::GoldOrStability, &GameEventManager::goldOrStabilityTime,
       &GameEventManager::isGoldOrStability, 3},
      {EventType::ShipWrecked, &GameEventManager::shipWreckedTime, &GameEventManager::isShipWrecked, 4},
      {EventType::PlaneWrecked, &GameEventManager::planeWreckedTime, &GameEventManager::isPlaneWrecked, 5},
      {EventType::NewParty, &GameEventManager::newPartyTime, &GameEventManager::isNewParty, 7},
      {EventType::Football, &GameEventManager::footballTime, &GameEventManager::isFootball, 9},
      {EventType::Atomic, &GameEventManager::atomicTime, &GameEventManager::isAtomic, 10},
      {EventType::Dravik, &GameEventManager::dravikTime, &GameEventManager::isDravik, 11,
       &Stability::isDravikActive},
      {EventType::Assassination, &GameEventManager::harrowTime, &GameEventManager::isHarrow, 8,
       &Stability::isHarrowActive},
  };
  const Stability* society = stability.get();
  for (const Countdown& row : kCountdowns) {
    // While the flag is off the timer stands still and isn't reset. Without a Stability manager
    // the conditional rows don't run at all.
    if (row.onlyWhile && !(society && society->*row.onlyWhile)) continue;
    // The flag and timer go in by reference, so EventTrigger changes this manager's own fields.
    EventTrigger(this->*row.happened, this->*row.timer, row.eventNumber);
  }
  StabilityAndRebellion();
  NewPartyRevenge();
}

// Begins once GameEvent::DeclineEffect has set isNewPartyDeclined. The timer lives in Stability,
// not among this class's countdowns.
void GameEventManager::NewPartyRevenge() {
  Stability* society = stability.get();
  if (!society || !society->isNewPartyDeclined) return;
  society->newPartyDeclinedTimer -= Time::deltaTime();
  if (society->newPartyDeclinedTimer > 0) return;
  // May be null; the uses below check it, so the seat is emptied and the death announced even
  // without a Military manager.
  Military* military = Military::main;

  std::string key;
  for (Slot* slot : scene().FindAll<Slot>()) {
    Politician* politician = slot->currentPolitician.get();
    if (!politician || !politician->effect) continue;
    // Cards naming the same politician share one asset, so comparing pointers identifies him
    // whichever card holds the seat.
    const PoliticianEffect* effect = politician->effect.get();
    if (revengeOnBram && effect == revengeOnBram.get()) {
      slot->currentPolitician = nullptr;
      if (military) military->bramPower = 1;
      key = "bram_slain";
      break;
    }
    if (revengeOnKestrin && effect == revengeOnKestrin.get()) {
      if (military) military->SetIsKestrinActive(false);
      slot->currentPolitician = nullptr;
      key = "kestrin_slain";
      break;
    }
  }
  // The key stays empty when neither politician is in office. Then nothing is announced, but the
  // flag below is still cleared, so the revenge is used up.
  if (!key.empty()) {
    Announcements::completed.Raise(CompletedPicture::Punishment, Localized(key));
    AudioManager::PlayOnMain("Death");
  }
  // Once only: the timer stays run out.
  society->isNewPartyDeclined = false;
}

// The upper bound is excluded: 60 and 90 give a delay from 60 to 89 seconds.
// PoliticianEffect::TriggerEffect calls this before it reads CorvishTimeLeft for its notice, and
// that order is needed for the notice to show the new delay. Setting the flag also arms the
// betrayal again after an earlier one has come.
void GameEventManager::TriggerCorvish() {
  corvishTime = static_cast<float>(Random::Range(minTriggerTimeCorvish, maxTriggerTimeCorvish));
  isCorvish = true;
}

// Unset references in the array are skipped. A slot counts as taken until its event is removed,
// which Resolve does after the player's choice has gone through.
EventSlot* GameEventManager::FreeSlot() const {
  for (const Ref<EventSlot>& slot : eventSlots)
    if (EventSlot* s = slot.get(); s && !s->CurrentEvent()) return s;
  return nullptr;
}

void GameEventManager::Place(EventSlot& slot, int32_t eventNumber) {
  // The range is checked before indexing, and an empty entry is treated like a missing one. With
  // six entries, numbers 6 to 11 would only be logged.
  if (eventNumber < 0 || eventNumber >= static_cast<int32_t>(gameEvents.size()) || !gameEvents[eventNumber]) {
    Log::Error("GameEventManager: no event number " + std::to_string(eventNumber) + " in gameEvents");
    return;
  }
  slot.AttachEvent(gameEvents[eventNumber]);
}

// The flag is tested first, so an event that has been raised neither counts nor sounds again. A
// timer configured as 0 runs out on the first frame that counts it.
void GameEventManager::EventTrigger(bool& isHappened, float& timer, int32_t eventNumber) {
  if (isHappened) return;
  timer -= Time::deltaTime();
  if (timer > 0) return;
  // With every slot taken the countdown stays run out and the next frame tries again.
  if (EventSlot* slot = FreeSlot()) {
    Place(*slot, eventNumber);
    AudioManager::PlayOnMain("Dong");
    isHappened = true;
  }
}

// Unlike EventTrigger, this can happen repeatedly, since TriggerCorvish arms it anew, and it
// doesn't wait for a slot to come free.
void GameEventManager::CorvishEffect() {
  if (!isCorvish) return;
  corvishTime -= Time::deltaTime();
  if (corvishTime > 0) return;
  if (EventSlot* slot = FreeSlot()) {
    Place(*slot, 0);
    AudioManager::PlayOnMain("Dong");
    onEdrinCorvishActive.Fire();
    // Charged as the betrayal arrives, whichever way the player answers it later.
    ChargeCorruption();
  }
  // A betrayal that finds no free slot is lost, and so is its corruption.
  isCorvish = false;
}

void GameEventManager::ChargeCorruption() {
  // Each round shows its own notice and takes its own share: a count of 3 means three notices and
  // 3000 gold in total. Unlike GameEvent::Pay, it doesn't ask whether the treasury can cover it.
  // The count isn't reset, so later betrayals charge for earlier Corvishes too.
  for (int32_t i = 0; i < corvishCorruptions; ++i) {
    Notices::Show("corvish_corruption");
    AudioManager::PlayOnMain("BattleLost");
    if (Economy::main) Economy::main->SetGold(Economy::main->Gold() - kCorruptionGold);
  }
}

void GameEventManager::Plague() {
  Stability* s = stability.get();
  // The countdown stands still until isPlagueStarted is set, and ends for good once the event has
  // been raised.
  if (!s || !s->isPlagueStarted || isPlague) return;
  plagueTime -= Time::deltaTime();
  if (plagueTime > 0) return;
  // With no free slot the flag stays false, so the next frame tries again; rebellion below gives
  // up instead.
  if (EventSlot* slot = FreeSlot()) {
    Place(*slot, 6);
    AudioManager::PlayOnMain("Dong");
    isPlague = true;
  }
}

void GameEventManager::StabilityAndRebellion() {
  Stability* s = stability.get();
  // Calm pauses the countdown; unrest resumes it where it stopped.
  if (!s || s->stabilityPercentage > 30 || isRebellion) return;
  // Exactly 30 percent still counts as unrest. With 20 seconds left, 12 seconds at 30 percent
  // leave 8, and those 8 wait while stability is at 31.
  rebellionTime -= Time::deltaTime();
  if (rebellionTime > 0) return;
  if (EventSlot* slot = FreeSlot()) {
    Place(*slot, 1);
    Notices::Show("rebellion");
    AudioManager::PlayOnMain("BattleLost");
  }
  // A rebellion with nowhere to wait is lost for the rest of the game.
  isRebellion = true;
}

void GameEventManager::Resolve(bool accepted) {
  // Taken before the effect runs: an effect may reach the panel or the slots.
  RecordLink<GameEvent> active = ActiveEvent::activeGameEvent;
  // Null when no event is active; the call then only clears the active link. The object itself is
  // held by gameEvents, so its button texts can still be read after consume has dropped the links.
  GameEvent* event = active.get();
  // Shared by the normal end and the exception path. Slots are matched by number, not by the event
  // they hold, so every slot with the active number is emptied.
  auto consume = [&] {
    if (event)
      for (const Ref<EventSlot>& slot : eventSlots)
        if (EventSlot* s = slot.get(); s && s->slotNumber == ActiveEvent::gameEventNumber)
          s->SetCurrentEvent(nullptr);
    ActiveEvent::activeGameEvent = nullptr;
  };
  // The effect itself refuses a choice the treasury cannot pay for; the event
  // then keeps waiting in its slot, for more gold or the other choice.
  const bool refused = event && !event->Affordable(accepted);
  // A refused choice is no decision: nothing to note or take back.
  if (event && !refused) {
    // Has to come before the effect changes anything; the Note at the end completes the pair, as
    // in Politician::CheckForSlots.
    DecisionLog::Before();
    Notices::Clear();  // earlier refusals no longer hold; the outcome may bring its own
  }
  try {
    // A refused choice is still passed on, because Pay inside the effect is what shows the no-gold
    // notice; it changes nothing else.
    if (event && accepted) event->AcceptEffect();
    if (event && !accepted) event->DeclineEffect();
  } catch (...) {
    // A half-applied outcome must not be offered again for a second helping.
    consume();
    // Rethrowing skips the Note below, so a failed outcome isn't recorded as a decision.
    throw;
  }
  // This answer was worked out before the effect ran, and must be: paying 3000 out of 3000 gold
  // leaves 0, and asking only now would mistake the paid choice for a refused one and keep the
  // event waiting.
  if (refused) return;
  consume();
  if (event)
    DecisionLog::Note(DecisionKind::Event, accepted ? event->positiveButtonText : event->negativeButtonText,
                      accepted ? DecisionChoice::Accepted : DecisionChoice::Declined);
}

}  // namespace tl
