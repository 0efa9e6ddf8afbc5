#pragma once
// Shows the victory text on the end-of-game panel; the scene decides when.
// The panel's own title reads "Defeat" (a society ending opens it as it is),
// so a victory retitles it.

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
