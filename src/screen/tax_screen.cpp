/*
 * Draws the tax chest from the state that the TaxManager on the same object publishes. Update
 * redraws only when that state's serial differs from the one last drawn, so picture, caption,
 * count and button change together. Payments take another path: Created listens for them, and
 * ShowPaid spawns a popup for each one. Start has to read the button's colour before Update first
 * paints it back on for a full chest.
 */
#include "screen/tax_screen.h"

#include "runtime/animator.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/sprite_renderer.h"
#include "services/language/attributes.h"
#include "services/screen_text.h"
#include "society/tax_manager.h"

namespace tl {

namespace {

// Null when the button is unset or its object has no Image, so callers test the result first.
Image* ButtonImage(const Ref<Button>& button) {
  return button ? button->gameObject()->GetComponent<Image>() : nullptr;
}

void SetPlayFlag(const Ref<Button>& button, bool play) {
  if (!button) return;
  if (Animator* animator = button->gameObject()->GetComponent<Animator>()) animator->SetBool("play", play);
}

}  // namespace

void TaxScreen::Describe(TypeBuilder<TaxScreen>& t) {
  t.ScreenOf<TaxManager>()
      .ShowsOnly()
      .Field("emptyChest", &TaxScreen::emptyChest)
      .Field("fullChest", &TaxScreen::fullChest)
      .Field("taxButton", &TaxScreen::taxButton)
      .Field("collectablesText", &TaxScreen::collectablesText)
      .Field("captionText", &TaxScreen::captionText)
      .Field("fullTextColor", &TaxScreen::fullTextColor)
      .Field("waitingTextColor", &TaxScreen::waitingTextColor)
      .Field("placeHolder", &TaxScreen::placeHolder)
      .Field("goldInfoParent", &TaxScreen::goldInfoParent)
      .Field("goldInfoObject", &TaxScreen::goldInfoObject)
      .Field("col", &TaxScreen::col);
}

TaxManager* TaxScreen::model() const {
  return gameObject()->GetComponent<TaxManager>();
}

void TaxScreen::Created() {
  // The signal is static and carries the payments of every chest, so the address test keeps only
  // those of the chest on this object.
  TaxManager::paid.Listen(*this, [this](const TaxManager& chest, float taxes, float drift) {
    if (&chest == model()) ShowPaid(taxes, drift);
  });
}

void TaxScreen::Start() {
  if (Image* image = ButtonImage(taxButton)) col = image->color;
}

void TaxScreen::Update() {
  const TaxManager* chest = model();
  if (!chest || chest->shown().serial == shownSerial_) return;
  const TaxManager::Shown& shown = chest->shown();
  shownSerial_ = shown.serial;
  auto* picture = gameObject()->GetComponent<SpriteRenderer>();
  // The caption says what the bare count counts, and the count turns gold when it can be collected.
  SetText(captionText, Localized(shown.full ? "tax_caption_full" : "tax_caption_waiting"));
  if (collectablesText) collectablesText->color = shown.full ? fullTextColor : waitingTextColor;
  // Returns early, so the button's image colour stays as it is while the chest waits.
  if (!shown.full) {
    SetPlayFlag(taxButton, false);
    if (picture) picture->sprite = emptyChest;
    SetText(collectablesText, Localized("no_tax"));
    return;
  }
  if (picture) picture->sprite = fullChest;
  SetPlayFlag(taxButton, true);
  if (Image* image = ButtonImage(taxButton)) image->color = col;
  SetText(collectablesText, FormatCeil(shown.left) + "/" + FormatCeil(shown.of));
}

void TaxScreen::ShowPaid(float taxes, float drift) {
  if (!goldInfoObject) return;
  Vector3 at = placeHolder ? placeHolder->position() : gameObject()->position();
  // Only the horizontal place shifts: with the placeholder at x 2, a drift of 0.5 puts the popup
  // at x 2.5.
  at.x += drift;
  GameObject* popup = scene().Spawn(*goldInfoObject, goldInfoParent.get(), at);
  if (auto* label = popup->GetComponentInChildren<Label>())
    label->text = "+" + FormatPlain(taxes) + " " + TextOf(Attributes::GetGoldText());
}

}  // namespace tl
