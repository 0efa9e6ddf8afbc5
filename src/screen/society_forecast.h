#pragma once
// While a recruitment bar is held, the Society screen shows where gold,
// stability and crime go over the next minute with the bar where the finger
// is, beside the same minute as things are now. Both come from a copy of the
// game run ahead from the moment the bar was grabbed, a little every frame, so
// the live game never waits. Letting go of a moved bar is a decision.

#include <optional>
#include <string>
#include <vector>

#include "lookahead/forecast_set.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class ForecastView;
class Scrollbar;

class SocietyForecast : public Component {
  TL_COMPONENT(SocietyForecast)

 public:
  std::vector<Ref<Scrollbar>> bars;  // the recruitment bars
  std::vector<std::string> barKeys;  // their names' text keys, for the decision log
  Ref<GameObject> panel;             // shown while a bar is held
  Ref<ForecastView> view;
  ForecastPace pace;

  void Start() override;
  void Update() override;
  void Removed() override;
  SocietyForecast();
  ~SocietyForecast() override;

 private:
  void Grabbed(size_t bar);
  void Released(size_t bar);

  std::optional<size_t> held_;
  float grabbedAt_ = 0;  // the bar's value when grabbed
  ForecastSet forecasts_;
};

}  // namespace tl
