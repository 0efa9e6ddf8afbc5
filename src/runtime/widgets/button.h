#pragma once
// The button widget: a click event that fires only while it can be pressed.
#include "runtime/component.h"
#include "runtime/signal.h"

namespace tl {

/// Fires `onClick` when tapped while it and all its parents are shown and it is interactable.
class Button : public Component {
  TL_COMPONENT(Button)

 public:
  bool interactable = true;
  Signal onClick;
  /// Called by the input system when a tap lands on it.
  void Click();
};

}  // namespace tl
