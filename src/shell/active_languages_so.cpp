/*
 * Registers the language list as a field and the edit signal as an event.
 */
#include "shell/active_languages_so.h"

namespace tl {

void ActiveLanguagesSO::Describe(TypeBuilder<ActiveLanguagesSO>& t) {
  t.Field("activeLanguagesList", &ActiveLanguagesSO::activeLanguagesList)
      .Event("OnValidateEvent", &ActiveLanguagesSO::OnValidateEvent);
}

}  // namespace tl
