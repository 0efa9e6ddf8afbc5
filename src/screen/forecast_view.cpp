#include "screen/forecast_view.h"

#include "runtime/format.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "lookahead/forecast.h"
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
      .Field("alternativeColors", &ForecastView::alternativeColors);
}

Color ForecastView::ColorOf(size_t alternative) const {
  if (alternativeColors.empty()) return Color::White();
  return alternativeColors[alternative % alternativeColors.size()];
}

void ForecastView::Show(const ForecastSeries& now, const std::vector<Shown>& alternatives) {
  if (now.time.empty()) return;
  for (const Shown& a : alternatives)
    if (!a.series || a.series->time.size() != now.time.size()) return;
  struct Figure {
    Ref<LineChart>* chart;
    Ref<Label>* text;
    std::vector<float> ForecastSeries::*values;
    const char* key;
    const char* unit;
  };
  const Figure figures[] = {
      {&goldChart, &goldText, &ForecastSeries::gold, "chart_gold", ""},
      {&stabilityChart, &stabilityText, &ForecastSeries::stability, "fig_stability", "%"},
      {&crimeChart, &crimeText, &ForecastSeries::crime, "fig_crime", "%"},
  };
  for (const Figure& f : figures) {
    if (LineChart* chart = f.chart->get()) {
      chart->x.clear();
      // Seconds from now along the bottom.
      for (float t : now.time) chart->x.push_back(t - now.time.front() + 1);
      chart->series = {{now.*f.values, nowColor}};
      for (size_t i = 0; i < alternatives.size(); ++i)
        chart->series.push_back({alternatives[i].series->*f.values, ColorOf(i)});
      chart->marks.clear();
    }
    std::string line = Localized(f.key) + ":";
    for (size_t i = 0; i < alternatives.size(); ++i) {
      if (i > 0) line += " \xC2\xB7";  // a middle dot between alternatives
      if (!alternatives[i].nameKey.empty()) line += " " + Localized(alternatives[i].nameKey);
      line += " " + FormatF0((alternatives[i].series->*f.values).back()) + f.unit;
    }
    line += "   (" + Localized("forecast_as_now") + " " + FormatF0((now.*f.values).back()) + f.unit + ")";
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
