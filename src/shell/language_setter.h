#pragma once
// The handler of the language buttons: stores the language and fills every
// localized label of the scene again, in place, so the player stays on the
// panel the choice was made from.

#include <string>

#include "runtime/component.h"

namespace tl {

class LanguageSetter : public Component {
  TL_COMPONENT(LanguageSetter)

 public:
  /// `str` is a language name such as "Turkish".
  void SetLang(const std::string& str);

 private:
  /// Scenes without localized labels to refill (a console run's own) are reloaded instead.
  void ReloadScene();
};

}  // namespace tl
