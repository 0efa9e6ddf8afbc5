#pragma once
// Recurring captions of every screen: a localized text, some with a separator
// behind it. A key with no text gives the separator alone.

#include <string>

#include "runtime/type_builder.h"

namespace tl {

class Attributes {
 public:
  static constexpr const char* kTypeName = "Attributes";
  static void Describe(TypeBuilder<Attributes>& t);

  static std::string GetAgriculturalBenefits();
  static std::string GetIndustryBenefits();
  static std::string GetTechnologyBenefits();
  static std::string GetGoldText();
  /// Followed by ": ".
  static std::string GetPopulationText();
  static std::string YouWin();
  static std::string YouLose();
  /// The unit-column captions are followed by a bare ":".
  static std::string GetTankText();
  static std::string GetShipText();
  static std::string GetPlaneText();
  /// Followed by ": ".
  static std::string GetMilitaryPowerText();
  static std::string GetSoldierCountText();
  static std::string GetEconomicGrowthText();
};

}  // namespace tl
