#include "events/slot.h"

#include "events/politician_effect.h"

namespace tl {

void Slot::Describe(TypeBuilder<Slot>& t) {
  t.Field("currentPolitician", &Slot::currentPolitician).Field("isOpen", &Slot::isOpen);
}

}  // namespace tl
