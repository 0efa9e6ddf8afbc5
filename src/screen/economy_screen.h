#pragma once
// The economy screen: the earning rate, the policy in force, and a tick and a
// disabled button for each policy that has been in force.

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "screen/shown_label.h"

namespace tl {

class Button;
class Economy;
class Label;

class EconomyScreen : public Component {
  TL_COMPONENT(EconomyScreen)

 public:
  std::vector<Ref<GameObject>> correctTick;  // one tick mark per policy
  std::vector<Ref<Button>> econonmyButtons;  // the policy buttons that open the decide panel
  Ref<Label> economyGrowthText;
  Ref<Label> currentEconomyPolicyTopText;  // the scene's own words until a policy is in force

  void Update() override;

 private:
  Economy* model() const;

  // Keyed on the text store's revision and the rate or policy shown.
  ShownLabel<std::pair<uint64_t, int32_t>> rate_, policy_;
};

}  // namespace tl
