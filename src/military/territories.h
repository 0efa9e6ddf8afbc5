#pragma once
// Identifiers of the ten map territories; each territory's scene object is
// named after its identifier ("A" to "J").

#include "runtime/type_info.h"

namespace tl {

TL_ENUM(Territories, A, B, C, D, E, F, G, H, I, J)

}  // namespace tl
