#pragma once
// The text widget, on the screen or in the world.
#include <string>

#include "runtime/component.h"

namespace tl {

TL_ENUM(TextAlign, Left, Center, Right)

/// A line (or wrapped lines) of text on a widget or, without a rectangle, in the world.
class Label : public Component {
  TL_COMPONENT(Label)

 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 36;  // reference pixels
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

}  // namespace tl
