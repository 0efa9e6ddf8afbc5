/*
 * Treats one stored percentage as the source of everything: Current reads and checks it, Apply
 * hands it to the engine as a scale, and ShowChoice dresses the buttons to match. Created applies
 * the size, Enabled refreshes the buttons, and Choose stores a new step before doing both.
 */
#include "shell/text_size_setting.h"

#include <algorithm>
#include <string>

#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/phrase.h"

namespace tl {

void TextSizeSetting::Describe(TypeBuilder<TextSizeSetting>& t) {
  t.Field("buttons", &TextSizeSetting::buttons)
      .Field("steps", &TextSizeSetting::steps)
      .Field("selectedSprite", &TextSizeSetting::selectedSprite)
      .Field("idleSprite", &TextSizeSetting::idleSprite)
      .Field("selectedTextColor", &TextSizeSetting::selectedTextColor)
      .Field("idleTextColor", &TextSizeSetting::idleTextColor)
      .Operation("Choose", &TextSizeSetting::Choose);
}

int32_t TextSizeSetting::Current() const {
  if (steps.empty()) return 100;
  const int32_t stored = Settings::GetInt(kSettingKey, steps.front());
  // With steps 100, 115 and 130, a stored 115 is kept, while a stored 500 is no step and reads as
  // 100.
  return std::find(steps.begin(), steps.end(), stored) != steps.end() ? stored : steps.front();
}

void TextSizeSetting::Choose(int32_t index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
    Log::Error("TextSizeSetting " + gameObject()->name + ": no step " + std::to_string(index));
    return;
  }
  // Stored first, because Apply and ShowChoice both read the choice back through Current.
  Settings::SetInt(kSettingKey, steps[static_cast<size_t>(index)]);
  Apply();
  ShowChoice();
}

void TextSizeSetting::Created() {
  // A mismatch is only logged; ShowChoice stops at the end of the shorter list.
  if (buttons.size() != steps.size())
    Log::Error("TextSizeSetting " + gameObject()->name + ": " + std::to_string(buttons.size()) +
               " buttons for " + std::to_string(steps.size()) + " steps");
  // Made with every scene, shown or not, so the stored size holds from the first frame.
  Apply();
}

void TextSizeSetting::Enabled() {
  ShowChoice();
}

void TextSizeSetting::Apply() {
  // 115 becomes 1.15; without the cast, whole-number division would give 1.
  gameObject()->scene().engine().SetTextScale(static_cast<float>(Current()) / 100);
}

void TextSizeSetting::ShowChoice() {
  const int32_t current = Current();
  for (size_t i = 0; i < buttons.size() && i < steps.size(); ++i) {
    Button* button = buttons[i].get();
    if (!button) continue;
    const bool selected = steps[i] == current;
    if (Image* look = button->gameObject()->GetComponent<Image>())
      look->sprite = selected ? selectedSprite : idleSprite;
    if (Label* caption = button->gameObject()->GetComponentInChildren<Label>()) {
      caption->color = selected ? selectedTextColor : idleTextColor;
      // The caption is written from the step, so it replaces any text the label had before.
      caption->text = Phrase::Fill("text_size_step", {FormatInt(steps[i])});
    }
  }
}

}  // namespace tl
