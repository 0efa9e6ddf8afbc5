#include "shell/language_setter.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/scene.h"
#include "services/game_manager.h"
#include "services/language/language.h"
#include "shell/language_button.h"
#include "shell/localized_text.h"
#include "shell/main_menu.h"

namespace tl {

void LanguageSetter::Describe(TypeBuilder<LanguageSetter>& t) {
  t.Operation("SetLang", &LanguageSetter::SetLang);
}

void LanguageSetter::SetLang(const std::string& str) {
  // A party the player never named follows the language; a typed name stays.
  // (The fallback given can never equal the name, so no default means no match.)
  GameManager* record = GameManager::instance;
  const bool defaultParty =
      record && record->partyName == GameManager::DefaultPartyName(record->partyName + ".");
  Language::SetLanguage(str);
  if (defaultParty) {
    record->partyName = GameManager::DefaultPartyName(record->partyName);
    for (MainMenu* menu : scene().FindAll<MainMenu>(true)) menu->ShowNames();
  }
  std::vector<LocalizedText*> labels = scene().FindAll<LocalizedText>(true);
  if (labels.empty()) {
    ReloadScene();
    return;
  }
  LocalizedText::RefreshAll(scene());
  for (LanguageButton* button : scene().FindAll<LanguageButton>(true)) button->Refresh();
}

void LanguageSetter::ReloadScene() {
  Engine& engine = scene().engine();
  const std::vector<std::string>& list = engine.sceneList();
  auto place = std::find(list.begin(), list.end(), scene().name());
  // A scene opened outside the app's list (a console run) is reloaded by name,
  // so the new language still shows.
  if (place == list.end())
    engine.LoadScene(scene().name());
  else
    engine.LoadScene(static_cast<int>(place - list.begin()));
}

}  // namespace tl
