#pragma once
// The pause panel's list of the player's decisions, newest first, one line
// each: when, what, and what it changed at once. A scroll bar pages through
// a long game.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class Label;
class Scrollbar;
struct Decision;

class DecisionLogPanel : public Component {
  TL_COMPONENT(DecisionLogPanel)

 public:
  std::vector<Ref<Label>> lines;  // the rows, top to bottom
  Ref<Scrollbar> scrollBar;       // 0 shows the newest decisions
  Ref<Label> emptyText;           // shown while there is nothing to list
  Ref<Button> takeBackButton;     // pressable only while a decision can be taken back

  /// Scroll bar handler: shows the rows from `value` (0 newest .. 1 oldest).
  void Scroll(float value);
  /// Writes the rows from the log as it stands.
  void Refresh();

  /// One row: "3:05  Policy: Agrarian Economy  -500 gold".
  static std::string Line(const Decision& decision);

  void Enabled() override;

 private:
  size_t first_ = 0;  // index from the newest of the top row
};

}  // namespace tl
