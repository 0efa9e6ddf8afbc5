#pragma once
// The handler of the language buttons: stores the language and reloads the
// scene so every label looks its text up again.

#include <string>

#include "runtime/component.h"

namespace tl {

class LanguageSetter : public Component {
  TL_COMPONENT(LanguageSetter)

 public:
  /// `str` is a language name such as "Turkish".
  void SetLang(const std::string& str);
};

}  // namespace tl
