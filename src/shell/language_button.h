#pragma once
// A language button that shows whether its language is the one in use.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class LanguageButton : public Component {
  TL_COMPONENT(LanguageButton)

 public:
  std::string language;  // the name it stores, such as "Turkish"
  Ref<GameObject> mark;  // shown while `language` is the current one
  Sprite activeSprite;   // the button's look while current; its own look otherwise
  Sprite idleSprite;     // taken from the button at start

  void Start() override;
  /// Shows the mark and the look for the language in use now.
  void Refresh();
};

}  // namespace tl
