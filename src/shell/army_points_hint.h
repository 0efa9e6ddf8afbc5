#pragma once
// Says on the menu what the army points do: how much each unit kind counts
// in battle with the points as they stand, since a new nation has no units
// to show it.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class ArmyPointsHint : public Component {
  TL_COMPONENT(ArmyPointsHint)

 public:
  Ref<Label> text;
  std::string key = "army_points_hint";  // text key with {0} tank, {1} ship, {2} plane weights

  void Update() override;
};

}  // namespace tl
