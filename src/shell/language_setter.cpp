#include "shell/language_setter.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/scene.h"
#include "services/language/language.h"

namespace tl {

void LanguageSetter::Describe(TypeBuilder<LanguageSetter>& t) {
  t.Operation("SetLang", &LanguageSetter::SetLang);
}

void LanguageSetter::SetLang(const std::string& str) {
  Language::SetLanguage(str);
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
