#pragma once
// On the tax chest's gold popup: its animation calls Destroy when it ends.

#include "runtime/component.h"

namespace tl {

class GoldInfoDestroyItself : public Component {
  TL_COMPONENT(GoldInfoDestroyItself)

 public:
  /// Removes the popup's object.
  void Destroy();
};

}  // namespace tl
