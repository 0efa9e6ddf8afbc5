#pragma once
// Shows the victory text on the end-of-game panel; the scene decides when.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class EndGamePanel : public Component {
  TL_COMPONENT(EndGamePanel)

 public:
  Ref<GameObject> obj;  // the panel to show
  Ref<Label> txt;       // its label

  void Open();
};

}  // namespace tl
