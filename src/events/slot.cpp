#include "events/slot.h"

#include "events/politician.h"
#include "runtime/game_object.h"

namespace tl {

void Slot::Describe(TypeBuilder<Slot>& t) {
  t.Field("nullPanel", &Slot::nullPanel)
      .Field("currentPolitician", &Slot::currentPolitician)
      .Field("isOpen", &Slot::isOpen)
      .Field("vacantText", &Slot::vacantText)
      .Field("closedText", &Slot::closedText)
      .Field("hadPolitician", &Slot::hadPolitician)
      .Operation("FillSlot", &Slot::FillSlot)
      .Operation("SlotIsReady", &Slot::SlotIsReady);
}

void Slot::FillSlot(Politician* current) {
  if (currentPolitician || !current) return;
  currentPolitician = current;
  current->ChangeButton(false);
  isOpen = false;
  hadPolitician = true;
}

void Slot::ShowPolitician() {
  Politician* politician = currentPolitician.get();
  if (!politician || !politician->effect) return;
  politician->ChangeButton(false);
  if (GameObject* panel = nullPanel.get()) panel->SetActive(false);
}

void Slot::Start() {
  ShowPolitician();
}

void Slot::SlotIsReady() {
  isOpen = true;
  hadPolitician = false;
}

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get(); o && o->active() != shown) o->SetActive(shown);
}

}  // namespace

void Slot::Update() {
  // A politician removed by an event or the new party leaves the seat empty
  // again; the empty panel follows on its own.
  if (GameObject* panel = nullPanel.get()) {
    const bool empty = !currentPolitician;
    if (panel->active() != empty) panel->SetActive(empty);
  }
  // Only an open seat invites an appointment; one emptied by a removal says it is closed.
  Show(closedText, vacated());
  if (vacated())
    Show(vacantText, false);
  else if (isOpen)
    Show(vacantText, true);
}

}  // namespace tl
