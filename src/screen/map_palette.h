#pragma once
// The colours that carry meaning on the game screen: the map's regions and
// marks, and the lines of the charts. Each palette names them all; the stored
// setting "palette" picks one, so a player who cannot tell the standard
// colours apart can choose a safer set. The map's marks (our land hatched, a
// bordering rival dashed, a selected rival edged, a war's land in short
// dashes) tell the same apart without colour at all.

#include <string>
#include <vector>

#include "runtime/single_instance.h"

namespace tl {

struct MapColours {
  TL_TYPE(MapColours)

 public:
  std::string name;    // what the setting stores, e.g. "colour_blind"
  Color ours;          // the land we started with
  Color conquered;     // land we won since: ours, a shade apart
  Color bordering;     // rival regions that border ours: the ones to attack or trade with
  Color apart;         // rival regions that do not
  Color ourMark;       // hatching and edge over owned regions
  Color borderMark;    // dashed edge of bordering rivals
  Color selectedMark;  // edge of the rival picked on the map
  Color danger;        // edge of a land at war or under attack
  // Chart colours; an empty list keeps the chart's own (scene) colours.
  std::vector<Color> chartLines;     // the history charts' figures, in their order
  std::vector<Color> chartMarks;     // the history marks: war, event, politician
  std::vector<Color> forecastLines;  // a forecast: the game as it is, then each alternative
};

class MapPalette : public SingleInstance<MapPalette> {
  TL_COMPONENT(MapPalette)

 public:
  static constexpr const char* kSettingKey = "palette";

  std::vector<MapColours> palettes;  // the first is the default
  float edgeWidth = 4;               // reference pixels
  float selectedWidth = 7;           // reference pixels: the picked rival's edge stands out
  float dash = 0.25f;                // world units of each dash of a bordering rival's edge
  float dangerDash = 0.1f;           // world units of each dash of a war's edge: short, so it reads in grey
  float hatchSpacing = 0.35f;        // world units between the stripes over our land

  /// The palette the setting named when the map was made; the first for an
  /// unknown or missing name, null when there are none.
  const MapColours* Current() const;
  /// The current palette of the scene's palette, or null without one.
  static const MapColours* Chosen();
  /// `own` unless the chosen palette gives a list of its own for it.
  static const std::vector<Color>& ChartColours(std::vector<Color> MapColours::*list,
                                                const std::vector<Color>& own);

  void Created() override;
  /// Takes up another palette the moment the setting names one (the pause panel's toggle).
  void Update() override;

 private:
  void Choose();
  void Publish() const;

  size_t chosen_ = 0;          // index into palettes
  std::string chosenSetting_;  // the setting as it read when `chosen_` was taken
};

}  // namespace tl
