#pragma once
// The panel shown over a replay: the replay's clock, its speed (1x, 4x or
// 16x) and pause, the way out, and the decision log beside it with the
// decision just played marked. The app plays the replay and hands the panel
// what it shows; the panel's buttons only say what the viewer wants.
// `ReplayRequest` is the button that asks to watch the game that just ended.

#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"

namespace tl {

class Label;
struct Decision;

class ReplayViewer : public Component {
  TL_COMPONENT(ReplayViewer)

 public:
  std::vector<Ref<Label>> lines;  // the decision rows, top to bottom; the newest played is the last
  Ref<Label> clock;               // "4:05 / 20:15"
  Ref<Label> speedCaption;        // "16×"
  Ref<Label> pauseCaption;        // "Pause" or "Play"
  Color lineColor{0.96f, 0.91f, 0.82f, 1};
  Color playedColor{1, 0.84f, 0.29f, 1};  // the decision just played
  float markSeconds = 3;                  // how long, in the replay's game time, a decision stays marked

  int32_t speed = 1;  // 1, 4 or 16 times the recorded pace
  bool paused = false;
  bool leaving = false;

  /// Button handlers.
  void SetSpeed(int32_t times);
  void TogglePause();
  void Leave();

  /// Shows the replay as it stands: its decisions so far, its game time and the game's length.
  void Show(const std::vector<Decision>& decisions, float time, float endTime);

  void Start() override;

 private:
  void ShowControls();
};

/// The end panel's "Watch replay": the game just ended, replayed from its beginning.
class ReplayRequest : public Component {
  TL_COMPONENT(ReplayRequest)

 public:
  void WatchThisGame();
};

}  // namespace tl
