#pragma once
// A computer-run country at the edge of the map; tapping it tells the screen,
// which opens its panel about that country.

#include <cstdint>

#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class OtherTerritory : public Component {
  TL_COMPONENT(OtherTerritory)

 public:
  int32_t index = 0;  // which country the panel describes

  /// Every tap on one of the countries.
  static inline Broadcast<const OtherTerritory&> tapped;

  void Tapped() override;
};

}  // namespace tl
