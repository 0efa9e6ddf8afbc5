#pragma once
// The on/off toggle widget; a change fires its event from code as from a tap.
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/signal.h"

namespace tl {

class Image;

class Toggle : public Component {
  TL_COMPONENT(Toggle)

 public:
  bool isOn() const { return isOn_; }
  /// Fires `onValueChanged` when the state changes (from code as from a tap).
  void SetIsOn(bool on);
  bool interactable = true;
  Ref<Image> graphic;  // the check mark: drawn only while on
  Signal onValueChanged;

 private:
  bool isOn_ = false;
};

}  // namespace tl
