#pragma once
// The society screen: the report's words and colours from what the society
// model reports each frame, the main tab's gold colour by the treasury, and
// the three recruitment bars, which show and set the model's levels.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"
#include "screen/shown_label.h"
#include "society/stability.h"

namespace tl {

class Image;
class Label;
class Scrollbar;

class StabilityScreen : public Component {
  TL_COMPONENT(StabilityScreen)

 public:
  Ref<Scrollbar> soldierRecruitmentBar;  // value 0..1, the model's level
  Ref<Scrollbar> policeRecruitmentBar;
  Ref<Scrollbar> doctorRecruitmentBar;

  Ref<Label> peopleHappiness;
  Ref<Label> whatPeopleThink;
  Ref<Label> crimeRate;
  Ref<Label> economySituation;
  Ref<Label> populationChange;
  Ref<Label> doctorText;
  Ref<Label> goldDecreasing;
  Ref<Label> mainTabGoldText;  // only its colour is ours; the display writes its number
  Color firstColor;            // mainTabGoldText's colour at scene start

  // Text keys of the report's words, by band; declared "peop", "crim" and "econ".
  std::vector<std::string> happinessKeys;  // 4: how happy the people are
  std::vector<std::string> crimeKeys;      // 4: how bad crime is
  std::vector<std::string> treasuryKeys;   // 3: how the treasury stands
  std::vector<std::string> thoughts;       // 5: what the people think

  /// The level a bar shows, if it is one of the three.
  std::optional<Recruits> LevelShownBy(const Scrollbar* bar) const;

  void Start() override;
  void Update() override;

 private:
  std::string GetPeop(int32_t index) const;
  std::string GetCrim(int32_t index) const;
  std::string GetEcon(int32_t index) const;
  std::string GetThoughts(int32_t index) const;

  /// The bars follow the model's levels (an empty treasury stops them, a politician locks one).
  void ShowLevels(Stability& model);
  void ShowReport(const Stability::Report& report);
  void TintMainTabGold(int32_t treasuryBand);

  Stability* model() const;

  uint32_t shownSerial_ = 0;  // the report last shown
  // Each label keeps its words until the text store's revision or what it
  // says (a band, a figure) changes.
  using Band = std::pair<uint64_t, int32_t>;
  using Figure = std::pair<uint64_t, float>;
  ShownLabel<Band> thoughts_, happiness_, treasury_, crime_;
  ShownLabel<Figure> drain_, growth_;
  ShownLabel<std::pair<uint64_t, long>> doctors_;  // -1: Dr. Fennick
  bool drainReadsZero_ = false;                    // the cost shown reads "0"
};

}  // namespace tl
