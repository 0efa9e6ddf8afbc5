#pragma once
// A banner on the head-up display while the nation is on its way to a
// society ending: what is causing it and how many of the shared seconds are
// left, so no ending comes without warning.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class EndingCountdown : public Component {
  TL_COMPONENT(EndingCountdown)

 public:
  Ref<GameObject> banner;  // shown while an ending threatens
  Ref<Label> text;         // "Treasury empty: the nation falls in 24 s"

  void Update() override;
};

}  // namespace tl
