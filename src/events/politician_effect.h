#pragma once
// What a politician is and does: the data asset behind a card.

#include <string>

#include "runtime/component.h"

namespace tl {

class Scene;

/// A politician's portrait, text keys and code name, read from
/// assets/data/politicians/<code name>.json and shared by every card naming it.
class PoliticianEffect {
  TL_TYPE(PoliticianEffect)

 public:
  Sprite portre;
  std::string nameOfPolitician;    // text key of the displayed name
  std::string codeNamePolitician;  // "Miro", "Corvish", ...; picks the effect, compared exactly
  std::string bonus1;              // text keys of the two bonus lines
  std::string bonus2;

  /// Applies the lasting effect of the code name to the managers of `scene`
  /// (which also holds the event scheduler a "Corvish" arms). An unknown code
  /// name does nothing.
  void TriggerEffect(Scene& scene) const;
};

/// A cost cut that never goes below what integer division leaves: cost − cost / divisor.
int32_t CutCost(int32_t cost, int32_t divisor);

}  // namespace tl
