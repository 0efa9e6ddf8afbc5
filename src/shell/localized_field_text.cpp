/*
 * Describes the key as a field and adds no behaviour.
 */
#include "shell/localized_field_text.h"

namespace tl {

void LocalizedFieldText::Describe(TypeBuilder<LocalizedFieldText>& t) {
  t.Field("key", &LocalizedFieldText::key);
}

}  // namespace tl
