#pragma once
#include <string>

#include "runtime/component.h"

namespace tl {

/// What a politician is: the data behind a card. For now only the code name,
/// which decides the politician's effect and who the new party goes after.
class PoliticianEffect : public Component {
  TL_COMPONENT(PoliticianEffect)

 public:
  std::string codeNamePolitician;  // "Bram", "Kestrin", ...; compared exactly
};

}  // namespace tl
