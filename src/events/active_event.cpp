/*
 * Makes the two static fields of ActiveEvent reachable by name, without an instance.
 */
#include "events/active_event.h"

namespace tl {

void ActiveEvent::Describe(TypeBuilder<ActiveEvent>& t) {
  t.StaticService()
      .StaticField("gameEventNumber", &ActiveEvent::gameEventNumber)
      .StaticField("activeGameEvent", &ActiveEvent::activeGameEvent);
}

}  // namespace tl
