#pragma once
// The unit kinds of the production line; None while the line is idle.

#include "runtime/type_info.h"

namespace tl {

TL_ENUM(Buildings, None, Tank, Ship, Plane, Atomic)

}  // namespace tl
