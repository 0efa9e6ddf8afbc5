#pragma once
// The languages a device can report; a language is written as its member name
// wherever it appears as text (the text file, the stored current language).

#include <cstdint>
#include <string>

#include "runtime/type_info.h"

namespace tl {

TL_ENUM(DeviceLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
        Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
        Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
        Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
        ChineseSimplified, ChineseTraditional, Unknown)

/// The name of a language as it is written in the text file and the settings.
inline std::string LanguageName(DeviceLanguage language) {
  return EnumInfoOf(language).NameOf(static_cast<int>(language));
}

}  // namespace tl
