#pragma once
// A banner under the head-up display while a rival's army marches on our
// land: who comes, where, how long until it arrives and both sides' power.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class AttackCountdown : public Component {
  TL_COMPONENT(AttackCountdown)

 public:
  Ref<GameObject> banner;  // shown while a rival marches on us
  Ref<Label> text;         // "Brightfield marches on Westmoor: 42 s. Power: ours 12, theirs 35"

  void Update() override;
};

}  // namespace tl
