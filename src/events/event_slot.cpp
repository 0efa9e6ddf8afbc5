/*
 * Holds a link to one game event: AttachEvent fills the slot only while it is empty, and
 * OpenUpPanel publishes the event to whoever shows it.
 */
#include "events/event_slot.h"

#include "events/active_event.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace tl {

void EventSlot::Describe(TypeBuilder<EventSlot>& t) {
  t.Field("slotNumber", &EventSlot::slotNumber)
      .Property("CurrentEvent", &EventSlot::CurrentEvent, &EventSlot::SetCurrentEvent)
      .Operation("AttachEvent", &EventSlot::AttachEvent)
      .Operation("OpenUpPanel", &EventSlot::OpenUpPanel);
}

void EventSlot::AttachEvent(RecordLink<GameEvent> gameEvent) {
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
  // Both values are set before opened is raised, so a listener can already read them.
  ActiveEvent::activeGameEvent = currentEvent;
  ActiveEvent::gameEventNumber = slotNumber;
  opened.Raise(*event);
}

}  // namespace tl
