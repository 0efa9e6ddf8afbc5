#pragma once
// The tax chest as the player sees it: its picture, the pulsing tax button
// and the taps left while it is full, and a gold popup over every paying tap.

#include <cstdint>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"

namespace tl {

class Button;
class Label;
class TaxManager;

class TaxScreen : public Component {
  TL_COMPONENT(TaxScreen)

 public:
  Sprite emptyChest;                         // the chest's picture while waiting
  Sprite fullChest;                          // and while it can be tapped
  Ref<Button> taxButton;                     // pulses (animation flag "play") while the chest is full
  Ref<Label> collectablesText;               // the taps left, or that there is nothing to collect
  Ref<Label> captionText;                    // what the count counts, and that the chest is full
  Color fullTextColor{1, 0.835f, 0.29f, 1};  // the count's colour while the chest can be tapped
  Color waitingTextColor{1, 1, 1, 1};
  Ref<GameObject> placeHolder;     // where gold popups appear
  Ref<GameObject> goldInfoParent;  // what they are spawned under
  Ref<GameObject> goldInfoObject;  // the popup template; a copy removes itself
  Color col;                       // taxButton's image colour at scene start

  void Created() override;
  void Start() override;
  void Update() override;

 private:
  TaxManager* model() const;
  void ShowPaid(float taxes, float drift);

  uint32_t shownSerial_ = 0;  // the chest's state last shown
};

}  // namespace tl
