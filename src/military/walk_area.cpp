/*
 * Registers the walking stretch's half width as a named field.
 */
#include "military/walk_area.h"

namespace tl {

void WalkArea::Describe(TypeBuilder<WalkArea>& t) {
  t.Field("halfWidth", &WalkArea::halfWidth);
}

}  // namespace tl
