#pragma once
// Draws one of the game's figures over the whole game as a line chart, with
// the figure picked by the buttons beside it. On the end-of-game panel the
// chart also marks the moments of wars, events and appointments.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Image;
class Label;
class LineChart;

class HistoryCharts : public Component {
  TL_COMPONENT(HistoryCharts)

 public:
  Ref<LineChart> chart;
  Ref<Label> title;                    // the figure shown, with its unit
  std::vector<std::string> titleKeys;  // per figure: gold, population, stability, crime, power
  std::vector<Color> lineColors;       // per figure
  int32_t figure = 0;                  // index into the lists above
  bool showMarks = false;              // mark wars, events and appointments
  Color warColor{0.85f, 0.33f, 0.31f, 1};
  Color eventColor{0.95f, 0.76f, 0.31f, 1};
  Color politicianColor{0.36f, 0.63f, 0.89f, 1};
  float refreshEvery = 0.5f;              // real seconds between redraws while shown
  std::vector<Ref<Image>> figureButtons;  // per figure: its button, which wears `selectedSprite` while shown
  Sprite selectedSprite, unselectedSprite;
  std::vector<Ref<Label>> figureCaptions;  // per figure: its button's words
  Color selectedTextColor{0.96f, 0.91f, 0.82f, 1};
  Color unselectedTextColor{0.11f, 0.14f, 0.25f, 1};

  /// Button handler: shows figure `index` (0 gold .. 4 power).
  void ShowFigure(int32_t index);

  void Enabled() override;
  void Update() override;

  /// Fills the chart from the game's history and decisions now.
  void Refresh();

 private:
  void MarkSelected();

  float sinceRefresh_ = 0;
};

}  // namespace tl
