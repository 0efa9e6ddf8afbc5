#include "events/politician.h"

#include "events/slot.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "services/screen_text.h"

namespace tl {

void Politician::Describe(TypeBuilder<Politician>& t) {
  t.Field("effect", &Politician::effect)
      .Field("politiciansSlot", &Politician::politiciansSlot)
      .Field("buyButton", &Politician::buyButton)
      .Operation("CheckForSlots", &Politician::CheckForSlots)
      .Operation("ChangeButton", &Politician::ChangeButton);
}

void Politician::CheckForSlots() {
  if (!effect) {
    Log::Error("Politician " + gameObject()->name + " has no effect");
    return;
  }
  for (Slot* slot : scene().FindAll<Slot>()) {
    if (slot->currentPolitician || !slot->isOpen) continue;
    politiciansSlot = slot;
    slot->FillSlot(this);
    if (Image* portrait = slot->portre.get()) portrait->sprite = effect->portre;
    SetText(slot->nameOfPolitician, Localized(effect->nameOfPolitician));
    SetText(slot->bonus1, Localized(effect->bonus1));
    SetText(slot->bonus2, Localized(effect->bonus2));
    if (GameObject* panel = slot->nullPanel.get()) panel->SetActive(false);
    break;
  }
  // With every seat taken the effect still applies and the card stays available.
  effect->TriggerEffect(scene());
}

void Politician::ChangeButton(bool state) {
  if (Button* button = buyButton.get()) button->interactable = state;
}

}  // namespace tl
