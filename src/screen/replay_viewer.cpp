/*
 * The buttons change only this panel's own speed, paused and leaving fields, which are there for
 * whoever runs the replay to read. In the other direction, Show receives the decisions and times
 * and writes them on the labels. Both paths refresh the captions, so these match the fields even
 * when speed or paused was set from outside.
 */
#include "screen/replay_viewer.h"

#include <algorithm>
#include <memory>

#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/snapshot.h"
#include "runtime/widgets/label.h"
#include "screen/decision_log_panel.h"
#include "services/decision_log.h"
#include "services/screen_text.h"

namespace tl {

void ReplayViewer::Describe(TypeBuilder<ReplayViewer>& t) {
  t.Field("lines", &ReplayViewer::lines)
      .Field("clock", &ReplayViewer::clock)
      .Field("speedCaption", &ReplayViewer::speedCaption)
      .Field("pauseCaption", &ReplayViewer::pauseCaption)
      .Field("lineColor", &ReplayViewer::lineColor)
      .Field("playedColor", &ReplayViewer::playedColor)
      .Field("markSeconds", &ReplayViewer::markSeconds)
      .Field("speed", &ReplayViewer::speed)
      .Field("paused", &ReplayViewer::paused)
      .Field("leaving", &ReplayViewer::leaving)
      .Operation("SetSpeed", &ReplayViewer::SetSpeed)
      .Operation("TogglePause", &ReplayViewer::TogglePause)
      .Operation("Leave", &ReplayViewer::Leave);
}

void ReplayViewer::Start() {
  // Gives the captions their words before the first Show arrives.
  ShowControls();
}

void ReplayViewer::SetSpeed(int32_t times) {
  // The paces a viewer picks from; anything else keeps the one there is.
  if (times == 1 || times == 4 || times == 16) speed = times;
  ShowControls();
}

void ReplayViewer::TogglePause() {
  paused = !paused;
  ShowControls();
}

void ReplayViewer::Leave() {
  leaving = true;
}

void ReplayViewer::ShowControls() {
  if (Label* label = speedCaption.get()) label->text = std::to_string(speed) + "\u00d7";  // "16×", as the speed buttons write it
  // The caption names what a tap will do, so a paused replay offers "play".
  if (Label* label = pauseCaption.get()) label->text = Localized(paused ? "replay_play" : "replay_pause");
}

void ReplayViewer::Show(const std::vector<Decision>& decisions, float time, float endTime) {
  ShowControls();
  if (Label* label = clock.get()) label->text = FormatClock(time) + " / " + FormatClock(endTime);
  // The newest decisions, the one just played at the bottom.
  const size_t shown = std::min(lines.size(), decisions.size());
  // With 6 rows and 10 decisions, first is 4 and the rows show decisions 4 to 9. With 3 decisions
  // it is 0, and the last three rows are cleared.
  const size_t first = decisions.size() - shown;
  for (size_t row = 0; row < lines.size(); ++row) {
    Label* label = lines[row].get();
    if (!label) continue;
    if (row >= shown) {
      label->text.clear();
      continue;
    }
    const Decision& decision = decisions[first + row];
    label->text = DecisionLogPanel::Line(decision);
    // Only the last decision can be marked. One made at 10 s with markSeconds at 3 is marked at 12
    // s and plain again from 13 s.
    const bool justPlayed = first + row + 1 == decisions.size() && time - decision.time < markSeconds;
    label->color = justPlayed ? playedColor : lineColor;
  }
}

void ReplayRequest::Describe(TypeBuilder<ReplayRequest>& t) {
  t.Operation("WatchThisGame", &ReplayRequest::WatchThisGame);
}

void ReplayRequest::WatchThisGame() {
  Engine& engine = scene().engine();
  // The state is captured at the tap and handed over as a shared, read-only snapshot.
  engine.RequestWatch(std::make_shared<const Snapshot>(Snapshot::TakeState(engine)));
}

}  // namespace tl
