#pragma once
// A stretch of the map where townspeople walk: `halfWidth` world units either
// side of its object. Plain scene data, so the figures behave the same
// whatever the player's view shows.

#include "runtime/component.h"

namespace tl {

class WalkArea : public Component {
  TL_COMPONENT(WalkArea)

 public:
  float halfWidth = 1;
};

}  // namespace tl
