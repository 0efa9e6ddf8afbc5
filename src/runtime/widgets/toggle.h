#pragma once
#include "runtime/component.h"
#include "runtime/signal.h"

namespace tl {

class Toggle : public Component {
  TL_COMPONENT(Toggle)

 public:
  bool isOn() const { return isOn_; }
  /// Fires `onValueChanged` when the state changes (from code as from a tap).
  void SetIsOn(bool on);
  bool interactable = true;
  Signal onValueChanged;

 private:
  bool isOn_ = false;
};

}  // namespace tl
