#pragma once
// The event whose panel was opened last, and the number of its slot, in each
// world. It lasts across scene loads; the event itself belongs to the game
// scene, so after a scene load the link reads as none.

#include <cstdint>

#include "events/game_event.h"
#include "runtime/record_link.h"
#include "runtime/world.h"

namespace tl {

class ActiveEvent {
  TL_TYPE(ActiveEvent)

 public:
  static inline WorldValue<int32_t> gameEventNumber;  // slotNumber of the slot opened last
  static inline WorldValue<RecordLink<GameEvent>>
      activeGameEvent;  // none until a slot opens; cleared by the panel
};

}  // namespace tl
