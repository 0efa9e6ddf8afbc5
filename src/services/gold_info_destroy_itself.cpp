/*
 * Removes the object this component sits on, and registers that as an operation named "Destroy".
 */
#include "services/gold_info_destroy_itself.h"

#include "runtime/scene.h"

namespace tl {

void GoldInfoDestroyItself::Describe(TypeBuilder<GoldInfoDestroyItself>& t) {
  t.Operation("Destroy", &GoldInfoDestroyItself::Destroy);
}

void GoldInfoDestroyItself::Destroy() {
  scene().Remove(gameObject());
}

}  // namespace tl
