#pragma once
// The kinds of random event; each picks what accepting and declining do.

#include "runtime/type_info.h"

namespace tl {

TL_ENUM(EventType, Plague, Betrayal, Rebellion, Assassination, GoldOrMilitary, GoldOrStability, ShipWrecked,
        PlaneWrecked, NewParty, Football, Atomic, Dravik)

}  // namespace tl
