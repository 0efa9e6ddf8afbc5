#pragma once
// What the app does for the saved-game file buttons, Export and Import: the
// game's screens only ask, and the app, which knows the platform and the
// whole game, answers on the screen after the frame.

namespace tl {

class GameFiles {
 public:
  virtual ~GameFiles() = default;
  /// Offer the game as a file: the one being played, or on the menu the kept
  /// game Continue would take up. Done after the frame; the answer is shown.
  virtual void AskExport() = 0;
  /// Ask the player for a saved game to take up (a dialog where there is one,
  /// else a line saying how to give one).
  virtual void AskImport() = 0;
};

}  // namespace tl
