#pragma once
#include "runtime/component.h"

namespace tl {

/// A picture (or a plain colour when it has none) filling its widget rectangle.
class Image : public Component {
  TL_COMPONENT(Image)

 public:
  Sprite sprite;
  Color color = Color::White();
  bool raycastTarget = false;  // blocks taps from reaching what lies beneath
  bool preserveAspect = false;
};

}  // namespace tl
