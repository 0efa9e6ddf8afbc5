#pragma once
// The player's text size: a row of buttons, one per step ("100 %", "115 %",
// "130 %"). The chosen step is stored and drawn at once; the step in use
// wears the selected look. Text grows only as far as its own box has room,
// so every layout stays as designed.

#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;

class TextSizeSetting : public Component {
  TL_COMPONENT(TextSizeSetting)

 public:
  static constexpr const char* kSettingKey = "text_size";  // stored as a percentage

  std::vector<Ref<Button>> buttons;  // one per step, in the order of `steps`
  std::vector<int32_t> steps;        // percentages; the first is the default
  Sprite selectedSprite;             // the look of the step in use
  Sprite idleSprite;                 // the look of the others
  Color selectedTextColor{0.106f, 0.141f, 0.251f, 1};
  Color idleTextColor{0.957f, 0.914f, 0.816f, 1};

  /// Stores and applies the step at `index`; an index with no step changes nothing.
  void Choose(int32_t index);
  /// The stored step when it is one of `steps`, else the first (a hand-edited
  /// value cannot blow the text up); 100 when there are no steps.
  int32_t Current() const;

  void Created() override;
  void Enabled() override;

 private:
  void Apply();
  void ShowChoice();
};

}  // namespace tl
