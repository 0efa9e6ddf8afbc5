#pragma once
// A widget's place and text size on a compact screen (a phone, a small
// window), where every text is drawn larger than designed: while the screen
// is compact the values given stand in for the designed ones. Only what is
// given changes, and only from one layout's value to the other's.

#include <vector>

#include "runtime/component.h"

namespace tl {

class CompactLayout : public Component {
  TL_COMPONENT(CompactLayout)

 public:
  std::vector<float> offset;  // [x, y] from the anchor; empty keeps the designed one
  std::vector<float> size;    // [width, height]; empty keeps the designed one
  float fontSize = 0;         // the widget's label there; 0 keeps the designed size
  bool shown = true;          // false: left out there (drawn at no size, so it takes no taps either)
  /// The designed values, noted from the scene the first time; kept with the
  /// game, so a game saved on a phone opens as designed in a window.
  std::vector<float> designedOffset, designedSize;
  float designedFontSize = 0;
  float designedScale = 1;

  // Fitted when made, when shown and when the screen changes, not every frame:
  // between those nothing moves a value from one layout's to the other's.
  void Created() override { Fit(); }
  void Enabled() override { Fit(); }
  void ScreenChanged() override { Fit(); }

 private:
  void Fit();
};

}  // namespace tl
