#pragma once
// The prices on the event panel: what each choice takes from the treasury,
// beside what the treasury holds now, so an unaffordable choice shows before
// it is tapped.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

/// Sits on the event panel and reads the open event every frame while shown.
class EventCosts : public Component {
  TL_COMPONENT(EventCosts)

 public:
  Ref<Label> acceptCostText;   // under the accept button; empty for a free choice
  Ref<Label> declineCostText;  // under the decline button
  Ref<Label> treasuryText;     // the gold in hand
  Color affordableColor = Color::White();
  Color unaffordableColor{1, 0.35f, 0.3f, 1};

  void Update() override;

 private:
  void ShowCost(const Ref<Label>& label, bool accept) const;
};

}  // namespace tl
