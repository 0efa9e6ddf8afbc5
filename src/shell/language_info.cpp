/*
 * Describes the fields of the rows that LanguageConfiguration::Validation fills.
 */
#include "shell/language_info.h"

namespace tl {

void LanguageInfo::Describe(TypeBuilder<LanguageInfo>& t) {
  t.Field("name", &LanguageInfo::name).Field("systemLanguage", &LanguageInfo::systemLanguage);
}

}  // namespace tl
