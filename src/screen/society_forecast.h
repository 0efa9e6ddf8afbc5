#pragma once
// While a recruitment bar is held, the Society screen shows where gold,
// stability and crime go over the next minute with the bar where the finger
// is, beside the same minute as things are now. Both come from copies of the
// game run ahead from the moment the bar was grabbed, a slice every frame, so
// the live game never waits. Letting go of a moved bar is a decision.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/snapshot.h"

namespace tl {

class Forecast;
class Label;
class LineChart;
class Scrollbar;

class SocietyForecast : public Component {
  TL_COMPONENT(SocietyForecast)

 public:
  std::vector<Ref<Scrollbar>> bars;  // the recruitment bars
  std::vector<std::string> barKeys;  // their names' text keys, for the decision log
  Ref<GameObject> panel;             // shown while a bar is held
  Ref<LineChart> goldChart, stabilityChart, crimeChart;
  Ref<Label> goldText, stabilityText, crimeText;
  float seconds = 60;                       // game seconds ahead
  float frameSeconds = 0.0625f;             // the copies' frame time
  int32_t framesPerSlice = 160;             // copy frames run in each live frame
  Color nowColor{0.72f, 0.76f, 0.85f, 1};   // as things are now
  Color withColor{0.95f, 0.76f, 0.31f, 1};  // with the bar under the finger

  void Start() override;
  void Update() override;
  void Removed() override;
  SocietyForecast();
  ~SocietyForecast() override;

 private:
  void Grabbed(size_t bar);
  void Released(size_t bar);
  void StartWith(float value);
  void Show();

  std::optional<size_t> held_;
  float grabbedAt_ = 0;  // the bar's value when grabbed
  std::optional<Snapshot> moment_;
  std::unique_ptr<Forecast> asNow_, with_;
  float withValue_ = 0;  // the value the running `with_` forecast is for
};

}  // namespace tl
