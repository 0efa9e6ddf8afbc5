#pragma once
// A small button on the map that holds a raised event until the player opens it.

#include <cstdint>

#include "events/game_event.h"
#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/record_link.h"
#include "runtime/ref.h"

namespace tl {

class EventSlot : public Component {
  TL_COMPONENT(EventSlot)

 public:
  int32_t slotNumber = 0;  // which slots the panel's buttons empty

  RecordLink<GameEvent> CurrentEvent() const { return currentEvent; }
  void SetCurrentEvent(RecordLink<GameEvent> gameEvent) { currentEvent = std::move(gameEvent); }

  /// Puts `gameEvent` into an empty slot; a taken slot keeps its event and
  /// the fault is logged.
  void AttachEvent(RecordLink<GameEvent> gameEvent);
  /// Makes the waiting event the active one and puts it before the player.
  void OpenUpPanel();

  /// An event was opened for the player to accept or decline.
  static inline Broadcast<const GameEvent&> opened;

 private:
  RecordLink<GameEvent> currentEvent;
};

}  // namespace tl
