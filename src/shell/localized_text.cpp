#include "shell/localized_text.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"

namespace tl {

void LocalizedText::Describe(TypeBuilder<LocalizedText>& t) {
  t.Field("key", &LocalizedText::key);
}

void LocalizedText::Start() {
  // Nobody reads a copy of the game run on the side.
  if (scene().engine().isSideCopy()) return;
  Refresh();
}

void LocalizedText::RefreshAll(const Scene& scene) {
  for (LocalizedText* label : scene.FindAll<LocalizedText>(true)) label->Refresh();
}

void LocalizedText::Refresh() {
  Label* label = gameObject()->GetComponent<Label>();
  if (!label) {
    Log::Error("LocalizedText on " + gameObject()->name + " has no label to fill");
    return;
  }
  // One look-up: between frames each one looks at the text files again.
  if (OptText text = Language::LoadJson(key); text && !text->empty()) {
    label->text = std::move(*text);
    return;
  }
  Log::Error("Couldn't find '" + Language::GetLanguage() + "/" + key + "' in " + Language::jsonFileName +
             " file! (" + gameObject()->name + ")");
}

}  // namespace tl
