#pragma once
// Layout checks the screen tests share.

#include "runtime/game_object.h"

namespace tl::test {

/// Whether two widget rectangles cover some pixel in common; touching edges do not.
inline bool SharesArea(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace tl::test
