#pragma once
// Where forecasts are drawn: a chart and a line of text for each of gold,
// stability and crime, with the game as it is now in one colour and each
// alternative the player weighs in its own.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;
class LineChart;
struct ForecastSeries;

class ForecastView : public Component {
  TL_COMPONENT(ForecastView)

 public:
  Ref<LineChart> goldChart, stabilityChart, crimeChart;
  Ref<Label> goldText, stabilityText, crimeText;
  Color nowColor{0.72f, 0.76f, 0.85f, 1};  // as things are now
  std::vector<Color> alternativeColors;    // one for each alternative, in order
  // Labels that name a line, coloured as it is: the line of each is 0 for
  // the game as it is now, 1 on for the alternatives.
  std::vector<Ref<Label>> legends;
  std::vector<int32_t> legendLines;

  /// One alternative to show: its forecast and, where there are several, its
  /// name as the player reads it on its button, written before its figure.
  struct Shown {
    const ForecastSeries* series = nullptr;
    std::string name;
  };

  /// Draws `now` and the alternatives (all of the same length); nothing
  /// changes when one is missing or of another length.
  void Show(const ForecastSeries& now, const std::vector<Shown>& alternatives);
  /// Empties the charts and texts (a forecast not ready yet).
  void Clear();

 private:
  /// Line `line`'s colour in the chosen palette: 0 the game as it is now, 1 on the alternatives.
  Color LineColour(size_t line) const;
  void ColourLegends() const;
};

}  // namespace tl
