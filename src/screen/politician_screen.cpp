#include "screen/politician_screen.h"

#include "events/politician.h"
#include "events/slot.h"
#include "runtime/game_object.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/screen_text.h"

namespace tl {

void PoliticianScreen::Describe(TypeBuilder<PoliticianScreen>& t) {
  t.ScreenOf<Politician>().Field("buyButton", &PoliticianScreen::buyButton);
}

void PoliticianScreen::Update() {
  const Politician* card = gameObject()->GetComponent<Politician>();
  // Written only when it changes, so a scene that disables the button its own way keeps that.
  if (!card || card->available == shownAvailable_) return;
  shownAvailable_ = card->available;
  if (buyButton) buyButton->interactable = card->available;
}

void SlotScreen::Describe(TypeBuilder<SlotScreen>& t) {
  t.ScreenOf<Slot>()
      .Field("portre", &SlotScreen::portre)
      .Field("nameOfPolitician", &SlotScreen::nameOfPolitician)
      .Field("bonus1", &SlotScreen::bonus1)
      .Field("bonus2", &SlotScreen::bonus2);
}

void SlotScreen::Update() {
  const Slot* seat = gameObject()->GetComponent<Slot>();
  const Politician* sitting = seat ? seat->currentPolitician.get() : nullptr;
  // A seat emptied again keeps its last words under the empty panel, as it always has.
  if (!sitting || sitting == shown_ || !sitting->effect) return;
  shown_ = sitting;
  const PoliticianEffect& effect = *sitting->effect;
  if (portre) portre->sprite = effect.portre;
  SetText(nameOfPolitician, Localized(effect.nameOfPolitician));
  SetText(bonus1, Localized(effect.bonus1));
  SetText(bonus2, Localized(effect.bonus2));
}

}  // namespace tl
