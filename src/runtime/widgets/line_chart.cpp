#include "runtime/widgets/line_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/draw_list.h"
#include "runtime/format.h"

namespace tl {

void LineChart::Describe(TypeBuilder<LineChart>& t) {
  t.Field("axisColor", &LineChart::axisColor)
      .Field("gridColor", &LineChart::gridColor)
      .Field("fontSize", &LineChart::fontSize)
      .Field("lineWidth", &LineChart::lineWidth)
      .Field("timeAxis", &LineChart::timeAxis)
      .Field("yFloor", &LineChart::yFloor)
      .Field("yCeiling", &LineChart::yCeiling);
}

namespace {

// About this many grid lines across the y range, each at a round number.
constexpr float kRoundLines = 4;

Color Faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

// Whole numbers, with a "k" or "M" once they get long, so the axis stays narrow.
std::string Short(float value) {
  const float size = std::fabs(value);
  if (size >= 1e6f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fM", static_cast<double>(value) / 1e6);
    return text;
  }
  if (size >= 1e4f) return FormatF0(value / 1000) + "k";
  return FormatF0(value);
}

// About how wide a line of text runs: the back ends measure it for real, but
// placing labels apart only needs a fair guess of most fonts' letters.
constexpr float kLetterWidth = 0.55f;  // of the text's size
constexpr float kDigitWidth = 0.64f;   // digits run wider than the average letter
float RoughWidth(const std::string& text, float size) {
  size_t letters = 0;
  for (unsigned char c : text) letters += (c & 0xC0) != 0x80;  // count UTF-8 sequences, not bytes
  return static_cast<float>(letters) * size * kLetterWidth;
}

}  // namespace

float LineChart::YRange(const std::vector<ChartSeries>& series, float& low, float& high, float floor,
                        float ceiling) {
  low = std::numeric_limits<float>::max();
  high = std::numeric_limits<float>::lowest();
  for (const ChartSeries& s : series)
    for (float v : s.values)
      if (std::isfinite(v)) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
  if (low > high) low = high = 0;  // nothing to show
  // A line that never moves still gets a band to sit in.
  if (high - low < 1e-3f * std::max(1.0f, std::fabs(high))) {
    low -= std::max(1.0f, std::fabs(low) * 0.1f);
    high += std::max(1.0f, std::fabs(high) * 0.1f);
  }
  // Counts and shares read best from zero when they are not far above it.
  if (low >= 0 && low < high - low) low = 0;
  // A bound the figure cannot pass is never drawn past: the band moves off
  // it, keeping its height, when a line sits on it.
  if (std::isfinite(ceiling) && high > ceiling) {
    low -= high - ceiling;
    high = ceiling;
  }
  if (std::isfinite(floor) && low < floor) {
    high = std::isfinite(ceiling) ? std::min(ceiling, high + floor - low) : high + floor - low;
    low = floor;
  }
  // Grid lines at round numbers: a step of 1, 2 or 5 times a power of ten.
  const float rough = (high - low) / kRoundLines;
  const float power = std::pow(10.0f, std::floor(std::log10(rough)));
  const float step = rough <= power       ? power
                     : rough <= 2 * power ? 2 * power
                     : rough <= 5 * power ? 5 * power
                                          : 10 * power;
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  if (std::isfinite(floor)) low = std::max(low, floor);
  if (std::isfinite(ceiling)) high = std::min(high, ceiling);
  return step;
}

std::string LineChart::YText(float value, float step) {
  // Counted in the unit shown ("k" for thousands, "M" for millions), with
  // enough decimals for the step: 0.5 needs one, 0.25 two. Thousands with a
  // small step read as whole numbers, which are no wider than "24.12k".
  const float size = std::fabs(value);
  const float unit = size >= 1e6f ? 1e6f : size >= 1e4f && step >= 100 ? 1e3f : 1;
  int decimals = unit == 1e6f ? 1 : 0;
  for (float tenth = std::pow(10.0f, -static_cast<float>(decimals));
       decimals < 4 && std::fabs(step / unit / tenth - std::round(step / unit / tenth)) > 1e-3f; tenth /= 10)
    ++decimals;
  if (unit == 1 && (decimals == 0 || size >= 1e4f)) return FormatF0(value);
  char text[32];
  std::snprintf(text, sizeof text, "%.*f%s", decimals, static_cast<double>(value / unit),
                unit == 1e6f   ? "M"
                : unit == 1e3f ? "k"
                               : "");
  return text;
}

std::string LineChart::XText(float value) const {
  return timeAxis ? FormatClock(value) : Short(value);
}

void LineChart::Draw(const ScreenRect& rect, float alpha, float scale, float text,
                     std::vector<DrawCommand>& out, float least) const {
  if (x.size() < 2 || rect.w <= 0 || rect.h <= 0 || text <= 0) return;
  const float xLow = x.front(), xHigh = std::max(x.back(), x.front() + 1e-3f);
  float yLow = 0, yHigh = 0;
  const float yStep = YRange(series, yLow, yHigh, yFloor, yCeiling);
  const long lines = std::lround((yHigh - yLow) / yStep);
  // Large numbers on a short chart: only every few grid lines is numbered, so no two numbers touch.
  const float plotHeight = rect.h - text * 2.2f;
  const float gap = lines > 0 ? plotHeight / static_cast<float>(lines) : plotHeight;
  const long numberEvery = std::max(1L, static_cast<long>(std::ceil(text * 1.2f / std::max(gap, 1.0f))));
  // The top is always numbered; a line too close below it is not.
  auto numbered = [&](long i) { return i == lines || (i % numberEvery == 0 && lines - i >= numberEvery); };
  // Room on the left for the widest y number ("101.4k"), taking every letter as wide as a digit,
  // and below for the x numbers.
  float numbers = text * 3;
  for (long i = 0; i <= lines; ++i)
    if (numbered(i))
      numbers = std::max(numbers, RoughWidth(YText(yLow + yStep * static_cast<float>(i), yStep), text) *
                                      (kDigitWidth / kLetterWidth));
  const ScreenRect plot{rect.x + numbers + text * 0.2f, rect.y + text * 0.6f, rect.w - numbers - text * 0.6f,
                        plotHeight};
  if (plot.w <= 0 || plot.h <= 0) return;
  auto at = [&](float xv, float yv) {
    return Vector2{plot.x + (xv - xLow) / (xHigh - xLow) * plot.w,
                   plot.y + plot.h - (yv - yLow) / (yHigh - yLow) * plot.h};
  };
  const Color axis = Faded(axisColor, alpha);

  for (long i = 0; i <= lines; ++i) {
    const float yv = yLow + yStep * static_cast<float>(i);
    const Vector2 left = at(xLow, yv);
    if (i > 0) out.push_back(LineCommand(left, {plot.x + plot.w, left.y}, Faded(gridColor, alpha), 1));
    if (numbered(i))
      out.push_back(TextCommand(YText(yv, yStep), {rect.x, left.y - text / 2, numbers, text}, axis, text,
                                TextAlign::Right));
  }
  // The middle time only where three fit side by side.
  const float width = text * 4;
  const int times = plot.w >= 3 * width ? 3 : 2;
  for (int i = 0; i < times; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(times - 1);
    const float xv = xLow + (xHigh - xLow) * share;
    const Vector2 foot = at(xv, yLow);
    const bool first = i == 0, last = i == times - 1;
    const TextAlign align = first ? TextAlign::Left : last ? TextAlign::Right : TextAlign::Center;
    const float left = first ? foot.x : last ? foot.x - width : foot.x - width / 2;
    out.push_back(
        TextCommand(XText(xv), {left, plot.y + plot.h + text * 0.3f, width, text * 1.2f}, axis, text, align));
  }

  // Each mark's words beside its top, in a smaller size; a label that would
  // run into the one before it, or out of the chart, is left off.
  // (Never under what the screen reads, or the screen would draw them larger than their room.)
  const float markText = std::max(text * 0.8f, least);
  float labelsEnd = std::numeric_limits<float>::lowest();
  for (const ChartMark& mark : marks) {
    if (mark.x < xLow || mark.x > xHigh) continue;
    const Vector2 foot = at(mark.x, yLow);
    out.push_back(
        LineCommand({foot.x, plot.y}, foot, Faded(mark.color, alpha * 0.9f), std::max(2.0f, 2 * scale)));
    if (mark.label.empty()) continue;
    const float width = RoughWidth(mark.label, markText) + markText * 0.5f;
    const float left = foot.x + markText * 0.25f;
    if (left < labelsEnd || left + width > plot.x + plot.w) continue;
    DrawCommand words = TextCommand(mark.label, {left, plot.y, width, markText * 1.2f},
                                    Faded(mark.color, alpha), markText, TextAlign::Left);
    words.singleLine = true;
    out.push_back(std::move(words));
    labelsEnd = left + width;
  }
  for (const ChartSeries& s : series) {
    const size_t n = std::min(s.values.size(), x.size());
    for (size_t i = 1; i < n; ++i)
      if (std::isfinite(s.values[i - 1]) && std::isfinite(s.values[i]))
        out.push_back(LineCommand(at(x[i - 1], s.values[i - 1]), at(x[i], s.values[i]), Faded(s.color, alpha),
                                  lineWidth * scale));
  }
  // Axes last, so the lines never hide them.
  out.push_back(LineCommand({plot.x, plot.y}, {plot.x, plot.y + plot.h}, axis, 2 * scale));
  out.push_back(LineCommand({plot.x, plot.y + plot.h}, {plot.x + plot.w, plot.y + plot.h}, axis, 2 * scale));
}

}  // namespace tl
