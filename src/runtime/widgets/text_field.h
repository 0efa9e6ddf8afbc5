#pragma once
#include <string>

#include "runtime/component.h"
#include "runtime/signal.h"

namespace tl {

/// A one-line text entry; `onEndEdit` fires with the text when the player confirms.
class TextField : public Component {
  TL_COMPONENT(TextField)

 public:
  std::string text;
  std::string placeholder;
  int32_t characterLimit = 24;
  bool interactable = true;
  Signal onEndEdit;
  /// Replaces the text (cut to the limit, control characters dropped) and ends the edit.
  void Submit(const std::string& entered);
};

}  // namespace tl
