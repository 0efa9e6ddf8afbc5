#pragma once
// The data asset "Active Languages": the languages the app offers.

#include <vector>

#include "runtime/component.h"
#include "runtime/signal.h"
#include "services/language/device_language.h"

namespace tl {

struct ActiveLanguagesSO {
  TL_TYPE(ActiveLanguagesSO)

 public:
  /// In the asset's order; may hold repeats, which its readers drop.
  std::vector<DeviceLanguage> activeLanguagesList;
  /// Raised when the asset is edited while authoring; the game itself never listens.
  Signal OnValidateEvent;
};

}  // namespace tl
