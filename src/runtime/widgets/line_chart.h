#pragma once
// A line chart drawn into the frame's draw list: axes with their numbers,
// faint grid lines, one line per series over shared x values, and upright
// marks at chosen x values. Looks come from the scene data; the figures are
// handed over by the code that owns them.

#include <cmath>
#include <string>
#include <vector>

#include "runtime/component.h"

namespace tl {

struct DrawCommand;
struct ScreenRect;

/// One line of the chart: a y value for each of the chart's x values.
struct ChartSeries {
  std::vector<float> values;
  Color color = Color::White();
};

/// An upright line at an x value (a moment worth seeing on the chart), with
/// the words that say what happened there, written at its top where they fit.
struct ChartMark {
  float x = 0;
  Color color = Color::White();
  std::string label;
};

class LineChart : public Component {
  TL_COMPONENT(LineChart)

 public:
  Color axisColor{0.96f, 0.91f, 0.82f, 1};  // axes and their numbers
  Color gridColor{1, 1, 1, 0.15f};
  float fontSize = 22;   // the axes' numbers, reference pixels
  float lineWidth = 4;   // the series' lines, reference pixels
  bool timeAxis = true;  // x values are game seconds, shown as minutes and seconds
  /// Bounds the y axis never passes, for a figure that cannot (a share in
  /// percent stops at 100); NaN leaves that side free.
  float yFloor = NAN, yCeiling = NAN;

  std::vector<float> x;  // ascending
  std::vector<ChartSeries> series;
  std::vector<ChartMark> marks;

  /// Adds the chart's commands for the rectangle `rect` at the opacity
  /// `alpha` and widget scale `scale`, its numbers `text` pixels high (the
  /// text sizing rule's size for `fontSize`): the larger they are, the fewer
  /// are written; no text is smaller than `least`, the smallest this screen
  /// reads. Nothing is drawn for fewer than two x values.
  void Draw(const ScreenRect& rect, float alpha, float scale, float text, std::vector<DrawCommand>& out,
            float least = 0) const;

  /// The value range the y axis shows for these series, from one round number
  /// to another, never empty, and from zero when every value is at or above it
  /// and close enough to zero for that to read well. Returns the round step
  /// between its grid lines.
  static float YRange(const std::vector<ChartSeries>& series, float& low, float& high, float floor = NAN,
                      float ceiling = NAN);
  /// A y axis number at grid lines `step` apart: as many decimals as the step
  /// needs, so two grid lines never read the same.
  static std::string YText(float value, float step);
  /// An x axis number: "1:05" for 65 game seconds, a plain number otherwise.
  std::string XText(float value) const;
};

}  // namespace tl
