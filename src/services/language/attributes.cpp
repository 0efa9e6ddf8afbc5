/*
 * Builds captions from fixed text keys in the current language, and registers them with the map
 * colours as a static service. Each getter hands its key to Caption, which looks the text up
 * through Language and appends the separator, if there is one. No text is kept here, so a language
 * change shows at the next call, while a caller holding an earlier string has to ask again.
 */
#include "services/language/attributes.h"

#include "services/language/language.h"

namespace tl {

namespace {

// A "population" text of "People" comes back as "People: ". Only a missing or null text is turned
// into an empty one here; the LanguageDataError that LoadJson throws for a file that is not valid
// JSON passes on to the caller.
std::string Caption(const char* key, const char* suffix = "") {
  return Language::LoadJson(key).value_or("") + suffix;
}

}  // namespace

void Attributes::Describe(TypeBuilder<Attributes>& t) {
  // The colours are registered as fields, so GameStatics saves and restores them along with the
  // other static state; the captions are operations and hold nothing to save.
  t.StaticService()
      .StaticField("OurColor", &Attributes::OurColor)
      .StaticField("EnemyColor", &Attributes::EnemyColor)
      .StaticField("EnemyNoBorderColor", &Attributes::EnemyNoBorderColor)
      .StaticOperation("GetAgriculturalBenefits", &Attributes::GetAgriculturalBenefits)
      .StaticOperation("GetIndustryBenefits", &Attributes::GetIndustryBenefits)
      .StaticOperation("GetTechnologyBenefits", &Attributes::GetTechnologyBenefits)
      .StaticOperation("GetGoldText", &Attributes::GetGoldText)
      .StaticOperation("GetPopulationText", &Attributes::GetPopulationText)
      .StaticOperation("YouWin", &Attributes::YouWin)
      .StaticOperation("YouLose", &Attributes::YouLose)
      .StaticOperation("GetTankText", &Attributes::GetTankText)
      .StaticOperation("GetShipText", &Attributes::GetShipText)
      .StaticOperation("GetPlaneText", &Attributes::GetPlaneText)
      .StaticOperation("GetMilitaryPowerText", &Attributes::GetMilitaryPowerText)
      .StaticOperation("GetSoldierCountText", &Attributes::GetSoldierCountText)
      .StaticOperation("GetEconomicGrowthText", &Attributes::GetEconomicGrowthText);
}

std::string Attributes::GetAgriculturalBenefits() {
  return Caption("agricultural_benefits");
}
std::string Attributes::GetIndustryBenefits() {
  return Caption("industry_benefits");
}
std::string Attributes::GetTechnologyBenefits() {
  return Caption("technology_benefits");
}
// This is the bare word without a separator, unlike the population caption, so a caller that puts
// a figure after it must supply its own.
std::string Attributes::GetGoldText() {
  return Caption("gold_small");
}
std::string Attributes::GetPopulationText() {
  return Caption("population", ": ");
}
std::string Attributes::YouWin() {
  return Caption("you_win");
}
std::string Attributes::YouLose() {
  return Caption("you_lose");
}
std::string Attributes::GetTankText() {
  return Caption("tank_column", ": ");
}
std::string Attributes::GetShipText() {
  return Caption("ship_column", ": ");
}
std::string Attributes::GetPlaneText() {
  return Caption("plane_column", ": ");
}
std::string Attributes::GetMilitaryPowerText() {
  return Caption("military_power", ": ");
}
std::string Attributes::GetSoldierCountText() {
  return Caption("soldier_count", ": ");
}
std::string Attributes::GetEconomicGrowthText() {
  return Caption("economic_growth", ": ");
}

}  // namespace tl
