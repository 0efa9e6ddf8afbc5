/*
 * Picks a map palette by the name in the settings and hands its three region colours to the shared
 * Attributes. Created makes the first choice, and Update chooses again when the setting no longer
 * matches the one last taken.
 */
#include "military/map_palette.h"

#include "runtime/settings.h"
#include "services/language/attributes.h"

namespace tl {

void MapColours::Describe(TypeBuilder<MapColours>& t) {
  t.Field("name", &MapColours::name)
      .Field("ours", &MapColours::ours)
      .Field("bordering", &MapColours::bordering)
      .Field("apart", &MapColours::apart)
      .Field("ourMark", &MapColours::ourMark)
      .Field("borderMark", &MapColours::borderMark);
}

void MapPalette::Describe(TypeBuilder<MapPalette>& t) {
  t.Field("palettes", &MapPalette::palettes)
      .Field("edgeWidth", &MapPalette::edgeWidth)
      .Field("dash", &MapPalette::dash)
      .Field("hatchSpacing", &MapPalette::hatchSpacing);
}

const MapColours* MapPalette::Current() const {
  // The index is 0 even when the list is empty, so this test is what yields null then.
  return chosen_ < palettes.size() ? &palettes[chosen_] : nullptr;
}

void MapPalette::Created() {
  SingleInstance::Created();
  Choose();
}

void MapPalette::Update() {
  if (Settings::GetString(kSettingKey) != chosenSetting_) Choose();
}

void MapPalette::Choose() {
  const std::string name = Settings::GetString(kSettingKey);
  // Kept even when no palette has this name; otherwise Update would choose again every frame.
  chosenSetting_ = name;
  // The first palette stands unless a name matches; of two with the same name the later one wins.
  chosen_ = 0;
  for (size_t i = 0; i < palettes.size(); ++i)
    if (palettes[i].name == name) chosen_ = i;
  // The regions ease toward these, so the chosen palette shows from the first frames.
  if (const MapColours* palette = Current()) {
    Attributes::OurColor = palette->ours;
    Attributes::EnemyColor = palette->bordering;
    Attributes::EnemyNoBorderColor = palette->apart;
  }
}

}  // namespace tl
