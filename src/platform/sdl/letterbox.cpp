/*
 * Fits the reference screen by the tighter of the two side ratios and maps output pixels back.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace tl {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  float scale = std::min(outputWidth / 1920.0f, outputHeight / 1080.0f);
  // At least one pixel, since ToReference divides by a scale taken from w.
  int w = std::max(1, static_cast<int>(std::lround(1920 * scale)));
  int h = std::max(1, static_cast<int>(std::lround(1080 * scale)));
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Vector2 Letterbox::ToReference(float outputX, float outputY) const {
  return {(outputX - x) / scale(), (outputY - y) / scale()};
}

}  // namespace tl
