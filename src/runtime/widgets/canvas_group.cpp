/*
 * Declares the group's opacity and its two input switches under their lookup names.
 */
#include "runtime/widgets/canvas_group.h"

namespace tl {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace tl
