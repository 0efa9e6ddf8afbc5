#pragma once
// A text key kept beside a second kind of text widget; nothing looks it up
// when the scene starts, so the widget keeps the words of the scene data.

#include <string>

#include "runtime/component.h"

namespace tl {

/// The key of a label drawn in the world; the label keeps its scene text.
class LocalizedWorldText : public Component {
  TL_COMPONENT(LocalizedWorldText)

 public:
  std::string key;
};

}  // namespace tl
