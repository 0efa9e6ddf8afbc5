#include "military/other_territory.h"

#include <stdexcept>

#include "runtime/game_object.h"
#include "screen/ui_manager.h"

namespace tl {

void OtherTerritory::Describe(TypeBuilder<OtherTerritory>& t) {
  t.Field("index", &OtherTerritory::index).Field("uI", &OtherTerritory::uI);
}

void OtherTerritory::Start() {
  uI = UIManager::main;
}

// The countries lie on the sea beside the map, where no panel covers them,
// so unlike a territory this tap makes no widget test.
void OtherTerritory::Tapped() {
  if (!uI) throw std::runtime_error("OtherTerritory " + gameObject()->name + " has no game screen to open");
  uI->OpenAICountryInfoPanel(index);
}

}  // namespace tl
