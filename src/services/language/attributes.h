#pragma once
// Recurring captions of every screen: a localized text, some with a separator
// behind it. A key with no text gives the separator alone.

#include <string>

#include "runtime/type_builder.h"
#include "runtime/value.h"

namespace tl {

class Attributes {
 public:
  static constexpr const char* kTypeName = "Attributes";
  static void Describe(TypeBuilder<Attributes>& t);

  // The three map colours: our land, a rival on our border, a rival further
  // off. The map's palette sets them in the world it runs in.
  static inline WorldValue<Color> OurColor{Color{0.5f, 0, 0, 1}};
  static inline WorldValue<Color> EnemyColor{Color{0.2f, 0.4f, 0, 1}};
  static inline WorldValue<Color> EnemyNoBorderColor{Color{0.13f, 0.26f, 0, 1}};

  static std::string GetAgriculturalBenefits();
  static std::string GetIndustryBenefits();
  static std::string GetTechnologyBenefits();
  static std::string GetGoldText();
  /// Followed by ": ".
  static std::string GetPopulationText();
  static std::string YouWin();
  static std::string YouLose();
  /// Followed by ": ", like the other captions.
  static std::string GetTankText();
  static std::string GetShipText();
  static std::string GetPlaneText();
  /// Followed by ": ".
  static std::string GetMilitaryPowerText();
  static std::string GetSoldierCountText();
  static std::string GetEconomicGrowthText();
};

}  // namespace tl
