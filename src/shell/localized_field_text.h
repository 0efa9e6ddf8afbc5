#pragma once
// A text key kept beside a second kind of text widget; nothing looks it up
// when the scene starts, so the widget keeps the words of the scene data.

#include <string>

#include "runtime/component.h"

namespace tl {

/// The key of a text field's words; the field keeps its scene text.
class LocalizedFieldText : public Component {
  TL_COMPONENT(LocalizedFieldText)

 public:
  std::string key;
};

}  // namespace tl
