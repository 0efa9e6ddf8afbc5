/*
 * Picks one palette by the name stored in the settings and serves its colours to the map and
 * charts. Choose turns the name into an index, Update repeats that when the setting changes, and
 * Publish copies three map colours into Attributes every frame.
 */
#include "screen/map_palette.h"

#include "runtime/settings.h"
#include "services/language/attributes.h"

namespace tl {

void MapColours::Describe(TypeBuilder<MapColours>& t) {
  t.Field("name", &MapColours::name)
      .Field("ours", &MapColours::ours)
      .Field("conquered", &MapColours::conquered)
      .Field("bordering", &MapColours::bordering)
      .Field("apart", &MapColours::apart)
      .Field("ourMark", &MapColours::ourMark)
      .Field("borderMark", &MapColours::borderMark)
      .Field("selectedMark", &MapColours::selectedMark)
      .Field("danger", &MapColours::danger)
      .Field("chartLines", &MapColours::chartLines)
      .Field("chartMarks", &MapColours::chartMarks)
      .Field("forecastLines", &MapColours::forecastLines);
}

void MapPalette::Describe(TypeBuilder<MapPalette>& t) {
  t.ShowsOnly()
      .Field("palettes", &MapPalette::palettes)
      .Field("edgeWidth", &MapPalette::edgeWidth)
      .Field("selectedWidth", &MapPalette::selectedWidth)
      .Field("dash", &MapPalette::dash)
      .Field("dangerDash", &MapPalette::dangerDash)
      .Field("hatchSpacing", &MapPalette::hatchSpacing);
}

const MapColours* MapPalette::Current() const {
  // With no palettes, index 0 fails the test and the result is null.
  return chosen_ < palettes.size() ? &palettes[chosen_] : nullptr;
}

const MapColours* MapPalette::Chosen() {
  return main ? main->Current() : nullptr;
}

const std::vector<Color>& MapPalette::ChartColours(std::vector<Color> MapColours::*list,
                                                   const std::vector<Color>& own) {
  const MapColours* colours = Chosen();
  // Returns a reference to one list or the other, so the caller must keep `own` alive as long as
  // it uses the result.
  return colours && !(colours->*list).empty() ? colours->*list : own;
}

void MapPalette::Created() {
  SingleInstance::Created();
  Choose();
}

void MapPalette::Update() {
  // Compares the setting with its last reading, not with the chosen palette's name; an unknown
  // name would otherwise never match and be searched for again every frame.
  if (Settings::GetString(kSettingKey) != chosenSetting_) Choose();
  Publish();
}

void MapPalette::Choose() {
  const std::string name = Settings::GetString(kSettingKey);
  chosenSetting_ = name;
  // The first palette stands unless a name matches; if two share a name, the later one wins.
  chosen_ = 0;
  for (size_t i = 0; i < palettes.size(); ++i)
    if (palettes[i].name == name) chosen_ = i;
  Publish();
}

void MapPalette::Publish() const {
  // The named map colours the console reads; a game saved by an earlier
  // version brings its own, which today's palette replaces.
  if (const MapColours* palette = Current()) {
    Attributes::OurColor = palette->ours;
    Attributes::EnemyColor = palette->bordering;
    Attributes::EnemyNoBorderColor = palette->apart;
  }
}

}  // namespace tl
