#pragma once
// Tap-to-explain for a figure of the head-up display: a bare number or icon
// says what it measures when tapped.

#include <string>

#include "runtime/component.h"

namespace tl {

class FigureHint : public Component {
  TL_COMPONENT(FigureHint)

 public:
  std::string key;  // text key of the explanation

  /// Shows the explanation as a notice; bound to the figure's button.
  void Explain();
};

}  // namespace tl
