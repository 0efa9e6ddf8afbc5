/*
 * Redraws one chosen figure of the game's history as a line, optionally with marks for logged
 * decisions. A button press, the component being enabled and a real-time interval all lead to
 * Refresh, which rebuilds the chart from scratch out of GameHistory and DecisionLog. The index
 * `figure` ties everything together: it picks the history list, title, line colour and the button
 * drawn as selected, so those lists must share one order.
 */
#include "screen/history_charts.h"

#include <cmath>

#include "lookahead/game_history.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "screen/map_palette.h"
#include "services/decision_log.h"
#include "services/screen_text.h"

namespace tl {

void HistoryCharts::Describe(TypeBuilder<HistoryCharts>& t) {
  t.ShowsOnly()
      .Field("chart", &HistoryCharts::chart)
      .Field("title", &HistoryCharts::title)
      .Field("titleKeys", &HistoryCharts::titleKeys)
      .Field("lineColors", &HistoryCharts::lineColors)
      .Field("figure", &HistoryCharts::figure)
      .Field("showMarks", &HistoryCharts::showMarks)
      .Field("warColor", &HistoryCharts::warColor)
      .Field("eventColor", &HistoryCharts::eventColor)
      .Field("politicianColor", &HistoryCharts::politicianColor)
      .Field("refreshEvery", &HistoryCharts::refreshEvery)
      .Field("figureButtons", &HistoryCharts::figureButtons)
      .Field("selectedSprite", &HistoryCharts::selectedSprite)
      .Field("unselectedSprite", &HistoryCharts::unselectedSprite)
      .Field("figureCaptions", &HistoryCharts::figureCaptions)
      .Field("selectedTextColor", &HistoryCharts::selectedTextColor)
      .Field("unselectedTextColor", &HistoryCharts::unselectedTextColor)
      .Operation("ShowFigure", &HistoryCharts::ShowFigure);
}

namespace {

constexpr int32_t kFigures = 5;

struct FigureOf {
  // A pointer to member, so the table can be constant and is applied to whichever history is
  // current at the redraw.
  std::vector<float> GameHistory::*values;
  bool share;  // a percentage: its axis stays within 0..100
};

// Gold, population, stability, crime and power, in the buttons' order.
constexpr FigureOf kFigureTable[kFigures] = {
    {&GameHistory::gold, false}, {&GameHistory::population, false}, {&GameHistory::stability, true},
    {&GameHistory::crime, true}, {&GameHistory::power, false},
};

}  // namespace

void HistoryCharts::MarkSelected() {
  // Sprites change only when both are set, so a button never loses its picture to an empty one;
  // the captions below are recoloured regardless.
  for (size_t i = 0; i < figureButtons.size(); ++i)
    if (Image* look = figureButtons[i].get(); look && selectedSprite && unselectedSprite)
      look->sprite = static_cast<int32_t>(i) == figure ? selectedSprite : unselectedSprite;
  for (size_t i = 0; i < figureCaptions.size(); ++i)
    if (Label* words = figureCaptions[i].get())
      words->color = static_cast<int32_t>(i) == figure ? selectedTextColor : unselectedTextColor;
}

void HistoryCharts::ShowFigure(int32_t index) {
  // An index outside 0 to 4 is ignored and the present figure stays.
  if (index < 0 || index >= kFigures) return;
  figure = index;
  Refresh();
}

void HistoryCharts::Enabled() {
  // Draws at once instead of waiting out the interval, which Refresh also restarts.
  Refresh();
}

void HistoryCharts::Update() {
  // Real time, so the chart of a paused or ended game is still drawn fresh once.
  sinceRefresh_ += Time::unscaledDeltaTime();
  // Refresh resets the count to zero and drops any excess: with frames of 0.2 s and an interval of
  // 0.5 s, redraws come every 0.6 s.
  if (sinceRefresh_ < refreshEvery) return;
  Refresh();
}

void HistoryCharts::Refresh() {
  sinceRefresh_ = 0;
  MarkSelected();
  // `figure` is also a described field and may hold a value ShowFigure never checked, hence the
  // range tests here and below.
  if (figure >= 0 && static_cast<size_t>(figure) < titleKeys.size())
    SetText(title, Localized(titleKeys[static_cast<size_t>(figure)]));
  LineChart* drawn = chart.get();
  const GameHistory* history = GameHistory::main;
  if (!drawn) return;
  // Emptied before the history is checked, so a missing history or an unknown figure gives a blank
  // chart, not a stale one.
  drawn->series.clear();
  drawn->marks.clear();
  drawn->x.clear();
  if (!history || figure < 0 || figure >= kFigures) return;
  const FigureOf& shown = kFigureTable[figure];
  const std::vector<float>* values = &(history->*shown.values);
  // Both limits are written every time; otherwise the 0 and 100 of a percentage would linger when
  // the player moves on to gold.
  drawn->yFloor = shown.share ? 0 : NAN;
  drawn->yCeiling = shown.share ? 100 : NAN;
  drawn->x = history->time;
  ChartSeries line;
  line.values = *values;
  const std::vector<Color>& lines = MapPalette::ChartColours(&MapColours::chartLines, lineColors);
  // A figure beyond the colour list keeps the default colour of ChartSeries.
  if (figure >= 0 && static_cast<size_t>(figure) < lines.size())
    line.color = lines[static_cast<size_t>(figure)];
  drawn->series.push_back(std::move(line));
  if (!showMarks || !DecisionLog::main) return;
  // Held in a named variable because ChartColours may return a reference to it, used until the
  // loop ends.
  const std::vector<Color> own = {warColor, eventColor, politicianColor};
  const std::vector<Color>& kinds = MapPalette::ChartColours(&MapColours::chartMarks, own);
  // The list is never empty, since an empty palette list falls back to the three colours above.
  // The remainder lets a shorter one serve: with two colours, politicians take 2 % 2 = 0, the war
  // colour.
  const Color& war = kinds[0 % kinds.size()];
  const Color& event = kinds[1 % kinds.size()];
  const Color& politician = kinds[2 % kinds.size()];
  for (const Decision& decision : DecisionLog::main->decisions) {
    // Each mark says what happened in the words the player saw: the pressed
    // button's, the land's or the politician's name.
    switch (decision.kind) {
      case DecisionKind::War:
      case DecisionKind::Battle:
      case DecisionKind::attacked:
        // The subject is shown as it stands here, while events and politicians store a text key
        // that has to be looked up.
        drawn->marks.push_back({decision.time, war, decision.subject});
        break;
      case DecisionKind::Event:
        drawn->marks.push_back({decision.time, event, Localized(decision.subject)});
        break;
      case DecisionKind::Politician:
        drawn->marks.push_back({decision.time, politician, Localized(decision.subject)});
        break;
      // Other kinds of decision leave no mark.
      default:
        break;
    }
  }
}

}  // namespace tl
