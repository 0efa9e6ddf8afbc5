#pragma once
// One turn of the game's loop: the platform's pointer events into the
// engine, the game advanced by the real time since the last turn in steps
// of one length, the picture handed back when it changed. The desktop window calls it in its
// own loop; the browser calls it once per animation frame.

#include <memory>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/platform.h"

namespace tl {

class Autosave;
class ConsoleOverlay;
class Engine;
class GameTransfer;
class ReplayWatch;

class GameLoop {
 public:
  GameLoop(Platform& platform, Engine& engine, ConsoleOverlay& console);
  ~GameLoop();

  struct Turn {
    bool running = true;     // false once the player closed the app or the menu asked to quit
    bool presented = false;  // a frame went to the screen this turn
    bool still = false;      // nothing came in and nothing changed: a paused loop may sleep
  };

  /// One frame. `redraw`: the screen lost its picture (uncovered, resized),
  /// so even an unchanged frame is shown again.
  Turn Step(bool redraw);

  /// Saves the game when the app goes to the background or the player closes it.
  void SetAutosave(Autosave* autosave) { autosave_ = autosave; }
  /// Answers Export and Import, and takes up the files given, after each frame.
  void SetTransfer(GameTransfer* transfer) { transfer_ = transfer; }

  /// A long stall (a debugger, a dragged window, a hidden tab) must not jump the game ahead.
  static constexpr double kLongestFrame = 0.1;
  /// The game runs in steps of one length whatever a display's frames take, so a game plays
  /// the same on any display and its record (one run of equal frames) and replay stay small.
  static constexpr double kStep = 1.0 / 60;
  /// A turn this much short of a step still runs one, the rest owed by the next turn: a 60 Hz
  /// display's frames come a little early or late, and should each run one step, not 0 or 2.
  static constexpr double kStepSlack = kStep / 4;
  /// Below this many screen units per reference pixel the game's text is too small to read
  /// (its body text would be under about 8 points), so the screen asks for more room instead.
  static constexpr float kSmallestScale = 1.0f / 3;
  /// The smallest press target a fingertip hits reliably, in screen units (CSS pixels on a phone).
  static constexpr float kSmallestTarget = 44;
  /// A screen showing the reference screen at under this scale is a phone's: until the player
  /// picks a text size, it gets the largest step, since its body text would be about 9 points.
  static constexpr float kPhoneScale = 0.5f;
  static constexpr int kPhoneTextSize = 130;  // percent, the text size setting's largest step

  /// What a screen too small to play on shows instead of the game: a request
  /// to turn the device (portrait) or enlarge the window, in letters readable
  /// at that size. An empty list when the screen is large enough.
  static DrawList TooSmallNotice(Vector2 viewSize);
  static bool TooSmall(Vector2 viewSize);

 private:
  void Deliver(const std::vector<PointerEvent>& events);
  /// The game advanced by `realSeconds` owed, in whole steps.
  void RunSteps(double realSeconds);
  /// On the first turn a screen is seen, a phone that has no stored text size gets the largest.
  void SuggestTextSize(float scale);
  /// Hands `frame` to the screen unless it shows the same as the last one.
  bool Show(DrawList frame, bool redraw);

  Platform& platform_;
  Engine& engine_;
  ConsoleOverlay& console_;
  std::vector<PointerEvent> events_;
  DrawList shown_;
  DrawList notice_;  // TooSmallNotice for noticeSize_, looked up once per size
  Vector2 noticeSize_;
  bool anyShown_ = false;
  bool textSizeSuggested_ = false;
  double last_;
  // Real time not yet run in steps, from -kStepSlack to under a step; a step is owed at first,
  // so the first picture shows a scene that has started.
  double owed_ = kStep;
  Autosave* autosave_ = nullptr;
  GameTransfer* transfer_ = nullptr;
  std::unique_ptr<ReplayWatch> watch_;  // a replay shown over the live scene
};

}  // namespace tl
