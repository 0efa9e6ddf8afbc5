/*
 * Fires onShown whenever Enabled runs, and describes it as a bindable event.
 */
#include "runtime/shown_event.h"

namespace tl {

void ShownEvent::Describe(TypeBuilder<ShownEvent>& t) {
  t.Event("onShown", &ShownEvent::onShown);
}

void ShownEvent::Enabled() {
  onShown.Fire();
}

}  // namespace tl
