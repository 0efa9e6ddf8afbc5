/*
 * Keeps a button's mark and picture in step with the language in use. Start saves the picture the
 * scene gave the button, then Refresh compares the stored name with its own and applies the
 * result.
 */
#include "shell/language_button.h"

#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "services/language/language.h"

namespace tl {

void LanguageButton::Describe(TypeBuilder<LanguageButton>& t) {
  t.Field("language", &LanguageButton::language)
      .Field("mark", &LanguageButton::mark)
      .Field("activeSprite", &LanguageButton::activeSprite)
      .Field("idleSprite", &LanguageButton::idleSprite)
      .Operation("Refresh", &LanguageButton::Refresh);
}

void LanguageButton::Start() {
  // Saved before Refresh can put activeSprite on the image, or the idle look would be lost.
  if (Image* look = gameObject()->GetComponent<Image>()) idleSprite = look->sprite;
  Refresh();
}

void LanguageButton::Refresh() {
  const bool current = Language::GetLanguage() == language;
  if (GameObject* shown = mark.get(); shown && shown->active() != current) shown->SetActive(current);
  if (Image* look = gameObject()->GetComponent<Image>(); look && activeSprite)
    look->sprite = current ? activeSprite : idleSprite;
}

}  // namespace tl
