#pragma once
// The new game's level on the main menu: one button per level and one line
// saying what the chosen level changes. The choice goes into the new-game
// record, which the game scene reads when it starts.

#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class Label;

class DifficultySetting : public Component {
  TL_COMPONENT(DifficultySetting)

 public:
  std::vector<Ref<Button>> buttons;  // easy, normal, hard
  Ref<Label> line;                   // what the chosen level changes
  Sprite selectedSprite;             // the look of the chosen level
  Sprite idleSprite;                 // the look of the others

  /// Chooses the level at `index` (0 easy, 1 normal, 2 hard); any other index changes nothing.
  void Choose(int32_t index);

  void Enabled() override;
  void Update() override;

 private:
  void ShowChoice();
  int32_t shown_ = -1;  // the level the buttons show, so they are redrawn only on a change
};

}  // namespace tl
