#pragma once
// While a choice waits on screen (an economic policy's details, an event's
// accept and decline), the panel beside it shows where gold, stability and
// crime go over the next minute for each way the player can press, next to
// the minute as things are now. Each comes from a copy of the game on which
// the choice is made through the same declared operations of the game's model
// that its button calls, run ahead a little every frame.

#include <string>
#include <vector>

#include "lookahead/forecast_set.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/signal.h"

namespace tl {

class Button;
class Engine;
class Label;
class ForecastView;

/// One way to choose: the button the player makes it with, and what making it
/// does to the game, written as the button's own calls on the model are
/// ("Managers:Economy.ChangeEconomicGrowth()"), so the copy's model takes the
/// very operations the button runs and no widget of the copy is touched.
struct ForecastChoice {
  TL_TYPE(ForecastChoice)

 public:
  Ref<Button> button;
  Signal make;

  /// Makes the choice in `game` (the live game or a copy of it): each call
  /// goes to the component of the same type on the object of the same path
  /// there. A call whose object the game lacks, or whose arguments name
  /// objects (which belong to one game), is logged and not made.
  void MakeIn(Engine& game) const;
};

class ChoiceForecast : public Component {
  TL_COMPONENT(ChoiceForecast)

 public:
  std::vector<ForecastChoice> choices;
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
