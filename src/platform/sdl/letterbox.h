#pragma once
// Where the 1920 x 1080 reference screen lands in a window of any shape:
// as large as fits, centred, bars on the two other sides.

#include "runtime/value.h"

namespace tl {

struct Letterbox {
  int x = 0, y = 0, w = 1920, h = 1080;  // output pixels

  /// The largest 16:9 area centred in an output of that size.
  static Letterbox Fit(int outputWidth, int outputHeight);
  /// An output pixel as a reference-screen point (outside 0..1920 x 0..1080 on the bars).
  Vector2 ToReference(float outputX, float outputY) const;
  /// Output pixels per reference pixel.
  float scale() const { return w / 1920.0f; }
};

}  // namespace tl
