/*
 * Builds the list of offered languages from an asset, hands it to Language and, when no choice is
 * stored yet, picks the language to use. Created does this in a fixed order, because the choice
 * looks the device's language up in the list just built. Validation rebuilds and hands over the
 * same list and fills the authoring view, but makes no choice.
 */
#include "shell/language_configuration.h"

#include <algorithm>

#include "runtime/log.h"
#include "runtime/settings.h"
#include "services/language/language.h"
#include "shell/system_language.h"

namespace tl {

void LanguageConfiguration::Describe(TypeBuilder<LanguageConfiguration>& t) {
  t.Field("activeLanguages", &LanguageConfiguration::activeLanguages)
      .Field("activeLanguagesListVisual", &LanguageConfiguration::activeLanguagesListVisual)
      .Field("automaticallySelect", &LanguageConfiguration::automaticallySelect)
      .Field("defaultLanguage", &LanguageConfiguration::defaultLanguage)
      .ReadOnly("activeLanguagesList", &LanguageConfiguration::ActiveLanguagesList)
      .Operation("Validation", &LanguageConfiguration::Validation);
}

void LanguageConfiguration::Created() {
  // A scene may name a list of its own; the app's list is the default.
  if (!activeLanguages) activeLanguages = AssetRef<ActiveLanguagesSO>::Named(assetName);
  activeLanguagesList = Deduplicated();
  Language::_activeLanguagesList = activeLanguagesList;
  ChooseOnFirstStart();
}

void LanguageConfiguration::Validation() {
  activeLanguagesList = Deduplicated();
  // Emptied first, so a second run does not list the rows twice.
  activeLanguagesListVisual.clear();
  for (DeviceLanguage language : activeLanguagesList)
    activeLanguagesListVisual.push_back({LanguageName(language), language});
  Language::_activeLanguagesList = activeLanguagesList;
}

// The asset's order is kept: Turkish, English, Turkish gives Turkish, English. With no asset the
// result is empty, so the device's language is not found and the automatic choice falls to
// English.
std::vector<DeviceLanguage> LanguageConfiguration::Deduplicated() const {
  std::vector<DeviceLanguage> unique;
  if (!activeLanguages) return unique;
  for (DeviceLanguage language : activeLanguages->activeLanguagesList)
    if (std::find(unique.begin(), unique.end(), language) == unique.end()) unique.push_back(language);
  return unique;
}

void LanguageConfiguration::ChooseOnFirstStart() {
  // Once chosen, only the player's own choice changes the language again.
  if (Settings::GetInt(configKey, 0) != 0) return;
  std::string choice;
  if (automaticallySelect) {
    DeviceLanguage device = SystemLanguage();
    if (std::find(activeLanguagesList.begin(), activeLanguagesList.end(), device) !=
        activeLanguagesList.end()) {
      choice = LanguageName(device);
      Log::Info("Default language is successfully set to " + choice + ".");
    } else {
      choice = LanguageName(DeviceLanguage::English);
      Log::Info("Couldn't load system language. Default language is set to English.");
    }
  } else {
    choice = defaultLanguage;
    Log::Info("Default language is successfully set to " + choice + ".");
  }
  Language::SetLanguage(choice);
  // Set only after SetLanguage returns: if that throws, the flag stays unset and a later creation
  // chooses again.
  Settings::SetInt(configKey, 1);
}

}  // namespace tl
