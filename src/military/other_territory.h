#pragma once
// A computer-run country at the edge of the map; tapping it opens the
// game screen's panel about that country.

#include <cstdint>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class UIManager;

class OtherTerritory : public Component {
  TL_COMPONENT(OtherTerritory)

 public:
  int32_t index = 0;  // which country the panel describes
  Ref<UIManager> uI;

  void Start() override;
  void Tapped() override;
};

}  // namespace tl
