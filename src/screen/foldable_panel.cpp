/*
 * Switches a panel between its full height and a title-bar height by resizing its rect and turning
 * its body on or off. Start records the laid-out height, and Toggle flips the flag and has Apply
 * bring rect, body and sign into line with it.
 */
#include "screen/foldable_panel.h"

#include "runtime/game_object.h"
#include "runtime/widgets/label.h"

namespace tl {

void FoldablePanel::Describe(TypeBuilder<FoldablePanel>& t) {
  t.Field("body", &FoldablePanel::body)
      .Field("foldCaption", &FoldablePanel::foldCaption)
      .Field("foldedHeight", &FoldablePanel::foldedHeight)
      .Field("isFolded", &FoldablePanel::isFolded)
      .Operation("Toggle", &FoldablePanel::Toggle);
}

void FoldablePanel::Start() {
  openHeight_ = gameObject()->rect().size.y;
  Apply();
}

void FoldablePanel::Toggle() {
  isFolded = !isFolded;
  Apply();
}

void FoldablePanel::Apply() {
  if (openHeight_ <= 0) openHeight_ = gameObject()->rect().size.y;  // toggled before its first frame
  // Works on a copy of the present rect, so position and width stay as they are.
  RectLayout place = gameObject()->rect();
  place.size.y = isFolded ? foldedHeight : openHeight_;
  gameObject()->SetRect(place);
  if (body) body->SetActive(!isFolded);
  if (foldCaption) foldCaption->text = isFolded ? "+" : "\u2212";
}

}  // namespace tl
