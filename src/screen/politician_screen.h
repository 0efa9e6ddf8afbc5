#pragma once
// The politicians' screen: a card's buy button follows whether the politician
// can still be taken, and a seat shows the portrait, name and bonuses of the
// politician sitting there (an emptied seat is covered by its empty panel).

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class Image;
class Label;
class Politician;
class Slot;

class PoliticianScreen : public Component {
  TL_COMPONENT(PoliticianScreen)

 public:
  Ref<Button> buyButton;

  void Update() override;

 private:
  bool shownAvailable_ = true;  // what the button was last set to (a card starts available)
};

class SlotScreen : public Component {
  TL_COMPONENT(SlotScreen)

 public:
  Ref<Image> portre;
  Ref<Label> nameOfPolitician;
  Ref<Label> bonus1;
  Ref<Label> bonus2;

  void Update() override;

 private:
  const Politician* shown_ = nullptr;  // the politician the seat's labels were written for
};

}  // namespace tl
