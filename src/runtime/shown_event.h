#pragma once
// An event for scene wiring that fires each time its object becomes shown:
// lets one part of a screen react when another part appears (a slot that
// opens when a policy's tick mark shows) without code knowing of either.

#include "runtime/component.h"
#include "runtime/signal.h"

namespace tl {

class ShownEvent : public Component {
  TL_COMPONENT(ShownEvent)

 public:
  Signal onShown;

  void Enabled() override;
};

}  // namespace tl
