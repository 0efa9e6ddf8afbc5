#pragma once
// Shows the victory text and title on the end-of-game panel; the scene
// decides when. A society ending titles the same panel "Defeat".

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class EndGamePanel : public Component {
  TL_COMPONENT(EndGamePanel)

 public:
  Ref<GameObject> obj;  // the panel to show
  Ref<Label> txt;       // its label
  Ref<Label> title;     // its heading

  void Open();
};

}  // namespace tl
