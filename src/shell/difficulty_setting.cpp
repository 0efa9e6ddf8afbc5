/*
 * Keeps a row of level buttons in step with the level in force. Choose writes the level's name
 * into the GameManager record, and ShowChoice reads the level back through Difficulty, so a click
 * and a change made elsewhere take the same path to the screen.
 */
#include "shell/difficulty_setting.h"

#include <string>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/difficulty.h"
#include "services/game_manager.h"
#include "services/screen_text.h"

namespace tl {

void DifficultySetting::Describe(TypeBuilder<DifficultySetting>& t) {
  t.Field("buttons", &DifficultySetting::buttons)
      .Field("line", &DifficultySetting::line)
      .Field("selectedSprite", &DifficultySetting::selectedSprite)
      .Field("idleSprite", &DifficultySetting::idleSprite)
      .Operation("Choose", &DifficultySetting::Choose);
}

void DifficultySetting::Choose(int32_t index) {
  if (index < 0 || index >= Difficulty::kCount) {
    Log::Error("DifficultySetting " + gameObject()->name + ": no level " + std::to_string(index));
    return;
  }
  if (GameManager* record = GameManager::instance) record->difficulty = Difficulty::At(index).name;
  ShowChoice();
}

void DifficultySetting::Enabled() {
  // -1 matches no level's index, so the next ShowChoice redraws even if the level is the same as
  // before.
  shown_ = -1;
  ShowChoice();
}

void DifficultySetting::Update() {
  // The record may change from elsewhere (a daily game, the console); the menu follows.
  ShowChoice();
}

void DifficultySetting::ShowChoice() {
  const int32_t current = Difficulty::IndexOf(Difficulty::Current().name);
  // Update comes here every frame; sprites and texts are touched only when the level differs from
  // the one last drawn.
  if (current == shown_) return;
  shown_ = current;
  // A button's place in the list is its level's index, so an empty entry is skipped without
  // shifting the rest. With current 1, button 1 gets selectedSprite, 0 and 2 idleSprite.
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* button = buttons[i].get();
    if (!button) continue;
    const bool selected = static_cast<int32_t>(i) == current;
    if (Image* look = button->gameObject()->GetComponent<Image>())
      look->sprite = selected ? selectedSprite : idleSprite;
    if (Label* caption = button->gameObject()->GetComponentInChildren<Label>())
      caption->text = Localized(Difficulty::At(static_cast<int32_t>(i)).titleKey);
  }
  SetText(line, Localized(Difficulty::At(current).lineKey));
}

}  // namespace tl
