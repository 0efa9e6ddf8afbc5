#include "screen/history_charts.h"

#include "runtime/time.h"
#include "runtime/widgets/line_chart.h"
#include "lookahead/game_history.h"
#include "services/decision_log.h"
#include "services/screen_text.h"

namespace tl {

void HistoryCharts::Describe(TypeBuilder<HistoryCharts>& t) {
  t.Field("chart", &HistoryCharts::chart)
      .Field("title", &HistoryCharts::title)
      .Field("titleKeys", &HistoryCharts::titleKeys)
      .Field("lineColors", &HistoryCharts::lineColors)
      .Field("figure", &HistoryCharts::figure)
      .Field("showMarks", &HistoryCharts::showMarks)
      .Field("warColor", &HistoryCharts::warColor)
      .Field("eventColor", &HistoryCharts::eventColor)
      .Field("politicianColor", &HistoryCharts::politicianColor)
      .Field("refreshEvery", &HistoryCharts::refreshEvery)
      .Operation("ShowFigure", &HistoryCharts::ShowFigure);
}

namespace {

constexpr int32_t kFigures = 5;

const std::vector<float>* Figure(const GameHistory& history, int32_t index) {
  switch (index) {
    case 0:
      return &history.gold;
    case 1:
      return &history.population;
    case 2:
      return &history.stability;
    case 3:
      return &history.crime;
    case 4:
      return &history.power;
    default:
      return nullptr;
  }
}

}  // namespace

void HistoryCharts::ShowFigure(int32_t index) {
  if (index < 0 || index >= kFigures) return;
  figure = index;
  Refresh();
}

void HistoryCharts::Enabled() {
  Refresh();
}

void HistoryCharts::Update() {
  // Real time, so the chart of a paused or ended game is still drawn fresh once.
  sinceRefresh_ += Time::unscaledDeltaTime();
  if (sinceRefresh_ < refreshEvery) return;
  Refresh();
}

void HistoryCharts::Refresh() {
  sinceRefresh_ = 0;
  if (figure >= 0 && static_cast<size_t>(figure) < titleKeys.size())
    SetText(title, Localized(titleKeys[static_cast<size_t>(figure)]));
  LineChart* drawn = chart.get();
  const GameHistory* history = GameHistory::main;
  if (!drawn) return;
  drawn->series.clear();
  drawn->marks.clear();
  drawn->x.clear();
  const std::vector<float>* values = history ? Figure(*history, figure) : nullptr;
  if (!values) return;
  drawn->x = history->time;
  ChartSeries line;
  line.values = *values;
  if (figure >= 0 && static_cast<size_t>(figure) < lineColors.size())
    line.color = lineColors[static_cast<size_t>(figure)];
  drawn->series.push_back(std::move(line));
  if (!showMarks || !DecisionLog::main) return;
  for (const Decision& decision : DecisionLog::main->decisions) {
    switch (decision.kind) {
      case DecisionKind::War:
      case DecisionKind::Battle:
        drawn->marks.push_back({decision.time, warColor});
        break;
      case DecisionKind::Event:
        drawn->marks.push_back({decision.time, eventColor});
        break;
      case DecisionKind::Politician:
        drawn->marks.push_back({decision.time, politicianColor});
        break;
      default:
        break;
    }
  }
}

}  // namespace tl
