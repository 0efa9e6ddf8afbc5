#pragma once
// The achievements on the main menu: one row each, built from the
// achievements' table when the list is shown, saying whether it is earned
// and in one line how, with how many are earned above them.

#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class AchievementList : public Component {
  TL_COMPONENT(AchievementList)

 public:
  Ref<GameObject> rowTemplate;  // a hidden row: its labels named RowTitle, RowState and RowHow
  Ref<GameObject> rows;         // where the rows go
  Ref<Label> count;             // "3 of 12 earned"
  int32_t columns = 2;
  float stepAcross = 760;  // from one row's place to the next beside it
  float stepDown = 124;    // and to the one below
  Color earnedColor = Color::White();
  Color openColor = Color::White();

  /// Rebuilds the rows from the kept file: the list shows what is earned now.
  void Show();

  void Enabled() override;

 private:
  std::vector<GameObject*> shown_;
};

}  // namespace tl
