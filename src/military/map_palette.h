#pragma once
// The map's colours and marks. Each palette names the three region colours
// (ours, a rival bordering our land, a rival apart) and the colours of the
// marks drawn over them; the stored setting "palette" picks one, so a player
// who cannot tell the standard colours apart can choose a safer set. The
// marks (our land hatched, a bordering rival dashed) tell the same apart
// without colour at all.

#include <string>
#include <vector>

#include "runtime/single_instance.h"

namespace tl {

struct MapColours {
  TL_TYPE(MapColours)

 public:
  std::string name;  // what the setting stores, e.g. "colour_blind"
  Color ours;        // owned regions
  Color bordering;   // rival regions that border ours: the ones to attack or trade with
  Color apart;       // rival regions that do not
  Color ourMark;     // hatching and edge over owned regions
  Color borderMark;  // dashed edge of bordering rivals
};

class MapPalette : public SingleInstance<MapPalette> {
  TL_COMPONENT(MapPalette)

 public:
  static constexpr const char* kSettingKey = "palette";

  std::vector<MapColours> palettes;  // the first is the default
  float edgeWidth = 4;               // reference pixels
  float dash = 0.25f;                // world units of each dash of a bordering rival's edge
  float hatchSpacing = 0.35f;        // world units between the stripes over our land

  /// The palette the setting named when the map was made; the first for an
  /// unknown or missing name, null when there are none.
  const MapColours* Current() const;

  void Created() override;
  /// Takes up another palette the moment the setting names one (the pause panel's toggle).
  void Update() override;

 private:
  void Choose();

  size_t chosen_ = 0;          // index into palettes
  std::string chosenSetting_;  // the setting as it read when `chosen_` was taken
};

}  // namespace tl
