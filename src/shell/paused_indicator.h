#pragma once
// A mark on the game screen while time stands still: a pause from the
// keyboard leaves no panel open, and a frozen map would look like a hang.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class PausedIndicator : public Component {
  TL_COMPONENT(PausedIndicator)

 public:
  Ref<GameObject> badge;  // shown while paused, hidden otherwise

  void Update() override;
};

}  // namespace tl
