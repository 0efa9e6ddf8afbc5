/*
 * Rewrites the hint label on every Update from the game manager's three multipliers, so a changed
 * multiplier shows without a signal.
 */
#include "shell/army_points_hint.h"

#include "runtime/widgets/label.h"
#include "services/game_manager.h"
#include "services/phrase.h"

namespace tl {

void ArmyPointsHint::Describe(TypeBuilder<ArmyPointsHint>& t) {
  t.Field("text", &ArmyPointsHint::text).Field("key", &ArmyPointsHint::key);
}

void ArmyPointsHint::Update() {
  const GameManager* record = GameManager::instance;
  // Until a game manager exists, the label keeps its earlier text.
  if (!text || !record) return;
  text->text =
      Phrase::Fill(key, {std::to_string(record->tankMultiplier), std::to_string(record->shipMultiplier),
                         std::to_string(record->planeMultiplier)});
}

}  // namespace tl
