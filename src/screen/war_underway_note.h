#pragma once
// The rival panel's word on the one-war rule: while our army marches, a
// second war cannot be declared, so the panel says so before the player
// presses Attack, and hides what would only matter for a war declared now.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class WarUnderwayNote : public Component {
  TL_COMPONENT(WarUnderwayNote)

 public:
  Ref<Label> text;
  std::string key = "one_war_at_a_time";  // "{0}" is the land the army marches on
  std::vector<Ref<GameObject>> hides;     // shown only while no war is on

  void Update() override;
};

}  // namespace tl
