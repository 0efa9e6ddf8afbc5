#include "shell/release_label.h"

#include "runtime/device.h"
#include "runtime/game_object.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"
#include "services/screen_text.h"

namespace tl {

void ReleaseLabel::Describe(TypeBuilder<ReleaseLabel>&) {}

void ReleaseLabel::Update() {
  // The stored language is read from memory; the text file only when it changed.
  std::string language = Language::GetLanguage();
  if (language == language_) return;
  language_ = language;
  if (Label* label = gameObject()->GetComponent<Label>())
    label->text = Localized("release_version") + " " + Device::release();
}

}  // namespace tl
