#pragma once
// The events on the screen: a slot's button shows while an event waits there
// and opens it, and the event panel's two buttons accept or decline it.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class EventSlot;
class GameEventManager;

class EventSlotScreen : public Component {
  TL_COMPONENT(EventSlotScreen)

 public:
  Ref<Button> eventButton;  // shown only while an event waits

  void Start() override;
  void Update() override;
};

class EventChoiceScreen : public Component {
  TL_COMPONENT(EventChoiceScreen)

 public:
  Ref<Button> acceptButton;
  Ref<Button> declineButton;

  void Start() override;

 private:
  bool connected_ = false;  // the buttons are wired once, however often Start runs
};

}  // namespace tl
