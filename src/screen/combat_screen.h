#pragma once
// The battle summary: won or lost, who fell, and every signed change to the
// nation, filled when a battle is fought.

#include "military/combat_manager.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"

namespace tl {

class Image;
class Label;

class CombatScreen : public Component {
  TL_COMPONENT(CombatScreen)

 public:
  Ref<Image> winOrLossImage;
  Ref<Label> winOrLossText;
  Ref<Label> whoDestroyed;
  Ref<Label> casualities;
  Sprite winSprite, loseSprite;

  void Created() override;

 private:
  void ShowSummary(const CombatManager::BattleSummary& summary);
};

}  // namespace tl
