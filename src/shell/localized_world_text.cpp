/*
 * Describes the key as a field and adds no behaviour.
 */
#include "shell/localized_world_text.h"

namespace tl {

void LocalizedWorldText::Describe(TypeBuilder<LocalizedWorldText>& t) {
  t.Field("key", &LocalizedWorldText::key);
}

}  // namespace tl
