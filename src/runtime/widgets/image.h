#pragma once
// The picture widget: a sprite or plain colour, sliced, filled or kept in proportion.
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
  /// 9-slice: pixels at each edge of the picture drawn unstretched (0 = stretch it all).
  float border = 0;
  /// Share of the rectangle shown, filled from the left (bars and meters), 0..1.
  float fillAmount = 1;
};

}  // namespace tl
