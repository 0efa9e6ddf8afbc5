#include "runtime/widgets/button.h"

#include "runtime/game_object.h"

namespace tl {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Operation("Click", &Button::Click)
      .Event("onClick", &Button::onClick);
}

void Button::Click() {
  // Code and the console reach this too: a hidden or disabled button stays silent.
  if (!interactable || !gameObject() || !gameObject()->activeInHierarchy()) return;
  onClick.Fire();
}

}  // namespace tl
