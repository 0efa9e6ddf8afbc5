#include "events/politician.h"

#include "events/slot.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"

namespace tl {

void Politician::Describe(TypeBuilder<Politician>& t) {
  t.Field("effect", &Politician::effect)
      .Field("politiciansSlot", &Politician::politiciansSlot)
      .Field("buyButton", &Politician::buyButton)
      .Operation("CheckForSlots", &Politician::CheckForSlots)
      .Operation("ChangeButton", &Politician::ChangeButton);
}

namespace {

void ShowText(Label* label, const std::string& key) {
  if (label) label->text = Language::LoadJson(key).value_or("");
}

}  // namespace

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
    ShowText(slot->nameOfPolitician.get(), effect->nameOfPolitician);
    ShowText(slot->bonus1.get(), effect->bonus1);
    ShowText(slot->bonus2.get(), effect->bonus2);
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
