#pragma once
// A picture drawn in the world, under the cameras rather than on the screen.
#include "runtime/component.h"

namespace tl {

/// A picture in the world, centred on its object, `width` x `height` world units.
class SpriteRenderer : public Component {
  TL_COMPONENT(SpriteRenderer)

 public:
  Sprite sprite;
  Color color = Color::White();
  float width = 1;
  float height = 1;
  int32_t order = 0;  // higher draws on top
};

}  // namespace tl
