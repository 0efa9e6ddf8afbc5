/*
 * Connects the event widgets to the models on the same objects. EventSlotScreen shows a slot's
 * button while the slot holds an event and opens the event's panel on a press; EventChoiceScreen
 * passes accept or decline on to GameEventManager::Resolve. Neither keeps any event state of its
 * own.
 */
#include "screen/event_choice_screen.h"

#include "events/event_slot.h"
#include "events/game_event_manager.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/widgets/button.h"

namespace tl {

void EventSlotScreen::Describe(TypeBuilder<EventSlotScreen>& t) {
  t.ScreenOf<EventSlot>().Field("eventButton", &EventSlotScreen::eventButton);
}

void EventSlotScreen::Start() {
  Button* button = eventButton.get();
  if (!button) {
    Log::Error("EventSlot " + gameObject()->name + ": no eventButton");
    return;
  }
  // The button hides while the slot is empty; on the slot's own object that
  // would stop the slot's frames and the button would never return.
  if (button->gameObject() == gameObject())
    Log::Error("EventSlot " + gameObject()->name +
               ": eventButton must be a child object, not the slot itself");
  // The handler is stored in the button, which may outlive this component, so it holds a weak
  // reference and does nothing once the component is gone.
  std::weak_ptr<Component> self = weak_from_this();
  button->onClick.Connect([self](const ValueList&) {
    if (auto alive = self.lock())
      if (EventSlot* slot = alive->gameObject()->GetComponent<EventSlot>()) slot->OpenUpPanel();
  });
}

void EventSlotScreen::Update() {
  const EventSlot* slot = gameObject()->GetComponent<EventSlot>();
  Button* button = eventButton.get();
  if (!slot || !button) return;
  const bool holding = static_cast<bool>(slot->CurrentEvent());
  // The state is compared first, so SetActive is called only when the slot fills or empties.
  if (button->gameObject()->active() != holding) button->gameObject()->SetActive(holding);
}

void EventChoiceScreen::Describe(TypeBuilder<EventChoiceScreen>& t) {
  t.ScreenOf<GameEventManager>()
      .Field("acceptButton", &EventChoiceScreen::acceptButton)
      .Field("declineButton", &EventChoiceScreen::declineButton);
}

void EventChoiceScreen::Start() {
  // A second Start would connect the handlers again, and one press would then call Resolve twice.
  if (connected_) return;
  connected_ = true;
  std::weak_ptr<Component> self = weak_from_this();
  // Both buttons share this handler and differ only in the flag they pass; the manager is looked
  // up at each press rather than kept.
  auto resolve = [self](bool accepted) {
    if (auto alive = self.lock())
      if (auto* events = alive->gameObject()->GetComponent<GameEventManager>()) events->Resolve(accepted);
  };
  if (Button* accept = acceptButton.get())
    accept->onClick.Connect([resolve](const ValueList&) { resolve(true); });
  else
    Log::Error("GameEventManager: no acceptButton");
  if (Button* decline = declineButton.get())
    decline->onClick.Connect([resolve](const ValueList&) { resolve(false); });
  else
    Log::Error("GameEventManager: no declineButton");
}

}  // namespace tl
