#pragma once
// A group of widgets faded and let through (or kept from) the hit test together.
#include "runtime/component.h"

namespace tl {

/// Fades and gates input for all widgets beneath it.
class CanvasGroup : public Component {
  TL_COMPONENT(CanvasGroup)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;  // false: its widgets are skipped by the hit test
};

}  // namespace tl
