#pragma once
// The device's language as one of the languages the game knows, read from
// the device's locale.

#include <string>

#include "services/language/device_language.h"

namespace tl {

/// The language of a POSIX locale, language[_territory][.codeset][@modifier]:
/// "tr_TR.UTF-8" is Turkish, "en_GB" English, "zh_TW" ChineseTraditional.
/// "C", "POSIX", "" and languages the game does not know are Unknown.
DeviceLanguage LanguageOfLocale(const std::string& locale);

/// The language of the device now (Device::locale()).
DeviceLanguage SystemLanguage();

}  // namespace tl
