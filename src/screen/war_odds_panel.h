#pragma once
// The odds of a war on the selected rival, on the rival panel and the war
// panel before the army is sent: the chance of winning, whether every draw
// of the battle was counted, both sides' power and what the march can still
// change, and what each outcome would cost or bring.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;
struct BattleOdds;

class WarOddsPanel : public Component {
  TL_COMPONENT(WarOddsPanel)

 public:
  Ref<Label> chanceText;    // "Chance of winning: 67%  (all 3 draws counted)"
  Ref<Label> outcomesText;  // what winning and losing would change
  void Update() override;

  /// The chance line and the outcome lines for these odds.
  static std::string ChanceLine(const BattleOdds& odds);
  static std::string OutcomeLines(const BattleOdds& odds);
  /// Both sides' power, and what the rival can still buy before the army arrives.
  static std::string PowerLine(const BattleOdds& odds);
};

}  // namespace tl
