#include "military/other_territory.h"

namespace tl {

void OtherTerritory::Describe(TypeBuilder<OtherTerritory>& t) {
  t.Field("index", &OtherTerritory::index);
}

// The countries lie on the sea beside the map, where no panel covers them,
// so unlike a territory this tap makes no widget test.
void OtherTerritory::Tapped() {
  tapped.Raise(*this);
}

}  // namespace tl
