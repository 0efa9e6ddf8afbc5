#pragma once
// The event whose panel was opened last, and the number of its slot. Lives
// for the whole run; the event itself belongs to the game scene, so after a
// scene load the link reads as none.

#include <cstdint>

#include "events/game_event.h"
#include "runtime/record_link.h"

namespace tl {

class ActiveEvent {
  TL_TYPE(ActiveEvent)

 public:
  static inline int32_t gameEventNumber = 0;            // slotNumber of the slot opened last
  static inline RecordLink<GameEvent> activeGameEvent;  // none until a slot opens; cleared by the panel
};

}  // namespace tl
