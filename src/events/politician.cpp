#include "events/politician.h"

#include "events/slot.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "services/decision_log.h"
#include "services/notices.h"

namespace tl {

void Politician::Describe(TypeBuilder<Politician>& t) {
  t.Field("effect", &Politician::effect)
      .Field("politiciansSlot", &Politician::politiciansSlot)
      .Field("available", &Politician::available)
      .Operation("CheckForSlots", &Politician::CheckForSlots)
      .Operation("ChangeButton", &Politician::ChangeButton);
}

namespace {

/// Why a card found no seat: a seat still to open with a policy, or none left at all.
std::string NoSeatReason(const std::vector<Slot*>& slots) {
  // A closed seat that never held a politician outweighs the others: one such slot is enough for
  // the policy message.
  for (const Slot* slot : slots)
    if (slot->closed() && !slot->hadPolitician) return "no_seat_until_policy";
  return "no_seat_left";
}

}  // namespace

void Politician::CheckForSlots() {
  if (!effect) {
    Log::Error("Politician " + gameObject()->name + " has no effect");
    return;
  }
  DecisionLog::Before();
  std::vector<Slot*> slots = scene().FindAll<Slot>();
  bool seated = false;
  for (Slot* slot : slots) {
    if (slot->currentPolitician || !slot->isOpen) continue;
    seated = true;
    politiciansSlot = slot;
    slot->FillSlot(this);
    slot->ShowPolitician();
    break;
  }
  if (!seated) Notices::Show(NoSeatReason(slots));
  // With every seat taken the effect still applies and the card stays available.
  effect->TriggerEffect(scene());
  DecisionLog::Note(DecisionKind::Politician, effect->nameOfPolitician);
}

void Politician::ChangeButton(bool state) {
  available = state;
}

}  // namespace tl
