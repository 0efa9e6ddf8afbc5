/*
 * Holds one event at a time and offers it through a button. AttachEvent fills the slot, Update
 * shows the button while the link resolves to an event, and a tap runs OpenUpPanel, which
 * publishes the event in ActiveEvent and raises `opened`.
 */
#include "events/event_slot.h"

#include "events/active_event.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/widgets/button.h"

namespace tl {

void EventSlot::Describe(TypeBuilder<EventSlot>& t) {
  t.Field("slotNumber", &EventSlot::slotNumber)
      .Field("eventButton", &EventSlot::eventButton)
      .Property("CurrentEvent", &EventSlot::CurrentEvent, &EventSlot::SetCurrentEvent)
      .Operation("AttachEvent", &EventSlot::AttachEvent)
      .Operation("OpenUpPanel", &EventSlot::OpenUpPanel);
}

void EventSlot::Start() {
  Button* button = eventButton.get();
  if (!button) {
    Log::Error("EventSlot " + gameObject()->name + ": no eventButton");
    return;
  }
  // The button hides while the slot is empty; on the slot's own object that
  // would stop this component's frames and the button would never return.
  if (button->gameObject() == gameObject())
    Log::Error("EventSlot " + gameObject()->name +
               ": eventButton must be a child object, not the slot itself");
  button->onClick.Connect([this](const ValueList&) { OpenUpPanel(); });
}

void EventSlot::Update() {
  if (Button* button = eventButton.get()) {
    const bool holding = static_cast<bool>(currentEvent);
    // Compares first, so SetActive is called only when the state has to change.
    if (button->gameObject()->active() != holding) button->gameObject()->SetActive(holding);
  }
}

void EventSlot::AttachEvent(RecordLink<GameEvent> gameEvent) {
  // A full slot keeps its event, and the new one is not stored.
  if (currentEvent) {
    Log::Error("Slot zaten dolu");
    return;
  }
  currentEvent = std::move(gameEvent);
}

void EventSlot::OpenUpPanel() {
  GameEvent* event = currentEvent.get();
  if (!event) {
    Log::Error("Slota dair bir event yok!");
    return;
  }
  // Both shared fields are set before `opened` is raised, so listeners already find this event
  // there. The link is copied, so the slot still holds it.
  ActiveEvent::activeGameEvent = currentEvent;
  ActiveEvent::gameEventNumber = slotNumber;
  opened.Raise(*event);
}

}  // namespace tl
