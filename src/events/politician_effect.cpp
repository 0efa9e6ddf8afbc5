#include "events/politician_effect.h"

namespace tl {

void PoliticianEffect::Describe(TypeBuilder<PoliticianEffect>& t) {
  t.Field("codeNamePolitician", &PoliticianEffect::codeNamePolitician);
}

}  // namespace tl
