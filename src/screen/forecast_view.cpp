/*
 * Draws one forecast of the game as it stands against several alternatives, on three charts with a
 * line of text each. Show checks that the forecasts match in length, colours the legends, then
 * handles gold, stability and crime in one loop over a small table. LineColour gives chart lines
 * and legends the same colour for the same line number, so the two agree; Clear empties charts and
 * texts.
 */
#include "screen/forecast_view.h"

#include "lookahead/forecast.h"
#include "runtime/format.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "screen/map_palette.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void ForecastView::Describe(TypeBuilder<ForecastView>& t) {
  t.Field("goldChart", &ForecastView::goldChart)
      .Field("stabilityChart", &ForecastView::stabilityChart)
      .Field("crimeChart", &ForecastView::crimeChart)
      .Field("goldText", &ForecastView::goldText)
      .Field("stabilityText", &ForecastView::stabilityText)
      .Field("crimeText", &ForecastView::crimeText)
      .Field("nowColor", &ForecastView::nowColor)
      .Field("alternativeColors", &ForecastView::alternativeColors)
      .Field("legends", &ForecastView::legends)
      .Field("legendLines", &ForecastView::legendLines);
}

Color ForecastView::LineColour(size_t line) const {
  std::vector<Color> own = alternativeColors;
  own.insert(own.begin(), nowColor);
  // May return a reference to `own`, which therefore has to stay alive until the colour is copied
  // out.
  const std::vector<Color>& lines = MapPalette::ChartColours(&MapColours::forecastLines, own);
  if (line == 0 || lines.size() < 2) return lines.empty() ? Color::White() : lines[0];
  return lines[1 + (line - 1) % (lines.size() - 1)];
}

void ForecastView::ColourLegends() const {
  // Stops at the shorter of the two lists; a negative line number leaves that label's colour
  // alone.
  for (size_t i = 0; i < legends.size() && i < legendLines.size(); ++i)
    if (Label* legend = legends[i].get(); legend && legendLines[i] >= 0)
      legend->color = LineColour(static_cast<size_t>(legendLines[i]));
}

void ForecastView::Show(const ForecastSeries& now, const std::vector<Shown>& alternatives) {
  if (now.time.empty()) return;
  // Checked before anything is touched, so a bad set leaves the previous drawing whole. Only the
  // times are compared, so a series must keep its figures in step with them.
  for (const Shown& a : alternatives)
    if (!a.series || a.series->time.size() != now.time.size()) return;
  ColourLegends();
  struct Figure {
    Ref<LineChart>* chart;
    Ref<Label>* text;
    std::vector<float> ForecastSeries::*values;
    const char* key;
    bool share;  // a percentage, written as the language writes one
  };
  const Figure figures[] = {
      {&goldChart, &goldText, &ForecastSeries::gold, "chart_gold", false},
      {&stabilityChart, &stabilityText, &ForecastSeries::stability, "fig_stability", true},
      {&crimeChart, &crimeText, &ForecastSeries::crime, "fig_crime", true},
  };
  for (const Figure& f : figures) {
    auto amount = [&f](float value) { return f.share ? Phrase::Percent(value) : FormatF0(value); };
    if (LineChart* chart = f.chart->get()) {
      // The first sample lands on 1, not 0: times 240, 241 and 242 become 1, 2 and 3.
      chart->x.clear();
      // Seconds from now along the bottom.
      for (float t : now.time) chart->x.push_back(t - now.time.front() + 1);
      chart->series = {{now.*f.values, LineColour(0)}};
      for (size_t i = 0; i < alternatives.size(); ++i)
        chart->series.push_back({alternatives[i].series->*f.values, LineColour(i + 1)});
      chart->marks.clear();
    }
    std::string line = Localized(f.key) + ":";
    for (size_t i = 0; i < alternatives.size(); ++i) {
      if (i > 0) line += " \xC2\xB7";  // a middle dot between alternatives
      if (!alternatives[i].name.empty()) line += " " + alternatives[i].name;
      // The text quotes just the last sample, the figure at the end of the forecast.
      line += " " + amount((alternatives[i].series->*f.values).back());
    }
    line += "   (" + Localized("forecast_as_now") + " " + amount((now.*f.values).back()) + ")";
    SetText(*f.text, line);
  }
}

void ForecastView::Clear() {
  for (Ref<LineChart>* chart : {&goldChart, &stabilityChart, &crimeChart})
    if (LineChart* c = chart->get()) {
      c->x.clear();
      c->series.clear();
      c->marks.clear();
    }
  for (Ref<Label>* text : {&goldText, &stabilityText, &crimeText}) SetText(*text, "");
}

}  // namespace tl
