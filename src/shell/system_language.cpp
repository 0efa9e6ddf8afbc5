/*
 * Turns a locale string into one of the game's languages. LanguageOfLocale cuts the string into
 * language, territory and modifier and looks the language up in kCodes; for Chinese it passes the
 * other two parts to ChineseOf, which picks the written form. SystemLanguage does the same with
 * the device's locale, read again on each call.
 */
#include "shell/system_language.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "runtime/device.h"

namespace tl {
namespace {

// One row of the lookup table. The code must be in lower case, because the locale's own code is
// lowered before the two are compared.
struct LanguageCode {
  std::string_view code;  // ISO 639 code as locales write it
  DeviceLanguage language;
};

// Old and new codes both appear in the wild (iw/he, in/id), and the Norwegian
// written forms share one language here, as do the Serbo-Croatian ones.
constexpr LanguageCode kCodes[] = {
    {"af", DeviceLanguage::Afrikaans},     {"ar", DeviceLanguage::Arabic},
    {"eu", DeviceLanguage::Basque},        {"be", DeviceLanguage::Belarusian},
    {"bg", DeviceLanguage::Bulgarian},     {"ca", DeviceLanguage::Catalan},
    {"zh", DeviceLanguage::Chinese},       {"cs", DeviceLanguage::Czech},
    {"da", DeviceLanguage::Danish},        {"nl", DeviceLanguage::Dutch},
    {"en", DeviceLanguage::English},       {"et", DeviceLanguage::Estonian},
    {"fo", DeviceLanguage::Faroese},       {"fi", DeviceLanguage::Finnish},
    {"fr", DeviceLanguage::French},        {"de", DeviceLanguage::German},
    {"el", DeviceLanguage::Greek},         {"he", DeviceLanguage::Hebrew},
    {"iw", DeviceLanguage::Hebrew},        {"hu", DeviceLanguage::Hungarian},
    {"is", DeviceLanguage::Icelandic},     {"id", DeviceLanguage::Indonesian},
    {"in", DeviceLanguage::Indonesian},    {"it", DeviceLanguage::Italian},
    {"ja", DeviceLanguage::Japanese},      {"ko", DeviceLanguage::Korean},
    {"lv", DeviceLanguage::Latvian},       {"lt", DeviceLanguage::Lithuanian},
    {"no", DeviceLanguage::Norwegian},     {"nb", DeviceLanguage::Norwegian},
    {"nn", DeviceLanguage::Norwegian},     {"pl", DeviceLanguage::Polish},
    {"pt", DeviceLanguage::Portuguese},    {"ro", DeviceLanguage::Romanian},
    {"ru", DeviceLanguage::Russian},       {"sh", DeviceLanguage::SerboCroatian},
    {"sr", DeviceLanguage::SerboCroatian}, {"hr", DeviceLanguage::SerboCroatian},
    {"bs", DeviceLanguage::SerboCroatian}, {"sk", DeviceLanguage::Slovak},
    {"sl", DeviceLanguage::Slovenian},     {"es", DeviceLanguage::Spanish},
    {"sv", DeviceLanguage::Swedish},       {"th", DeviceLanguage::Thai},
    {"tr", DeviceLanguage::Turkish},       {"uk", DeviceLanguage::Ukrainian},
    {"vi", DeviceLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, so each byte is taken as
  // unsigned char first.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

/// Chinese is told apart by its script where a locale names it, else by the
/// regions that write each form.
DeviceLanguage ChineseOf(std::string_view territory, std::string_view modifier) {
  // The script is tried before the region, so "zh_TW@hans" is simplified although its territory
  // alone would give traditional.
  std::string script = Lower(modifier);
  if (script == "hans") return DeviceLanguage::ChineseSimplified;
  if (script == "hant") return DeviceLanguage::ChineseTraditional;
  std::string region = Lower(territory);
  if (region == "cn" || region == "sg") return DeviceLanguage::ChineseSimplified;
  if (region == "tw" || region == "hk" || region == "mo") return DeviceLanguage::ChineseTraditional;
  // Neither part settles it, as with a bare "zh", so the language stays plain Chinese.
  return DeviceLanguage::Chinese;
}

}  // namespace

DeviceLanguage LanguageOfLocale(const std::string& locale) {
  // The parts are views into `locale`, which outlives them here; only the lowered code is a copy.
  std::string_view rest = locale;
  std::string_view modifier;
  // The string is cut from its end. "zh_TW.UTF-8@hant" gives the modifier "hant" here, then loses
  // ".UTF-8", and last splits into "zh" and "TW". Taking the modifier off first keeps a dot or
  // underscore inside it from being read as a separator.
  if (size_t at = rest.find('@'); at != std::string_view::npos) {
    modifier = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  if (size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
  std::string_view territory;
  if (size_t underscore = rest.find('_'); underscore != std::string_view::npos) {
    territory = rest.substr(underscore + 1);
    rest = rest.substr(0, underscore);
  }
  // "C" and "POSIX" name no language, and fall through as unknown codes.
  std::string code = Lower(rest);
  for (const LanguageCode& entry : kCodes) {
    // The whole code has to match, so an empty locale finds no row and ends as Unknown.
    if (entry.code != code) continue;
    if (entry.language == DeviceLanguage::Chinese) return ChineseOf(territory, modifier);
    return entry.language;
  }
  return DeviceLanguage::Unknown;
}

DeviceLanguage SystemLanguage() {
  return LanguageOfLocale(Device::locale());
}

}  // namespace tl
