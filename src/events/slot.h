#pragma once
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class PoliticianEffect;

/// One seat for a politician on the politicians' screen.
class Slot : public Component {
  TL_COMPONENT(Slot)

 public:
  Ref<PoliticianEffect> currentPolitician;  // none while the seat is empty
  /// The seat may take a politician. Taking one clears it, and emptying the
  /// seat again does not reopen it.
  bool isOpen = false;
};

}  // namespace tl
