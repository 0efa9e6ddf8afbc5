#pragma once
// While a choice waits on screen (an economic policy's details, an event's
// accept and decline), the panel beside it shows where gold, stability and
// crime go over the next minute for each way the player can press, next to
// the minute as things are now. Each comes from a copy of the game on which
// that same button is pressed, run ahead a little every frame.

#include <string>
#include <vector>

#include "lookahead/forecast_set.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class Label;
class ForecastView;

class ChoiceForecast : public Component {
  TL_COMPONENT(ChoiceForecast)

 public:
  std::vector<Ref<Button>> choices;     // the buttons that make the choice, pressed on the copy
  std::vector<std::string> choiceKeys;  // their names' text keys, shown where there are several
  /// The captions on the buttons, in the order of `choices`: a choice is named
  /// by its button's own words where it has one ("Buy peace", not "decline").
  std::vector<Ref<Label>> choiceCaptions;
  std::vector<Ref<Label>> legends;  // one line per choice: "| " and its name
  Ref<ForecastView> view;
  ForecastPace pace;

  void Enabled() override;
  void Disabled() override;
  void Update() override;
  void Removed() override;
  ChoiceForecast();
  ~ChoiceForecast() override;

 private:
  /// What the player reads on choice `i`'s button, or its text key's text.
  std::string ChoiceName(size_t i) const;
  void ShowLegends() const;

  ForecastSet forecasts_;
  bool shown_ = false;  // the finished forecasts are on the view
};

}  // namespace tl
