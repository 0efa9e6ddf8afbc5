#pragma once
// Continue on the main menu: offers the game kept in the data folder (its
// leader and game time) unless it has ended, takes it up paused, asks before
// a new game replaces it, and sets aside a kept game that cannot be read,
// saying so on the menu, so a new game can always start. When the newest
// autosave is the one that cannot be read, the one before it is offered.

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Engine;
class Label;

class ContinueGame : public Component {
  TL_COMPONENT(ContinueGame)

 public:
  Ref<GameObject> continueButton;     // shown only while there is a game to continue
  Ref<GameObject> watchReplayButton;  // shown with it: that game replayed from its beginning
  Ref<Label> details;                 // the kept game's leader and game time
  Ref<GameObject> replacePanel;       // "a new game replaces the kept one": yes or back
  Ref<Label> problemText;             // why a kept game was set aside, and where it went
  std::string newGameScene;           // where a new game starts (the loading screen)

  void Start() override;
  /// Takes up the kept game where it was, paused.
  void Continue();
  /// Starts a new game, first asking when that would replace a kept one.
  void NewGame();
  /// The player agreed: the kept game goes and the new game starts.
  void ReplaceAndStart();
  /// Shows the kept game replayed from its beginning, over the menu.
  void WatchReplay();

  /// "12:05" for game seconds, hours too when there are any ("1:02:03").
  static std::string GameClock(float seconds);
  /// The saved game Continue would take up, "" when none is offered.
  const std::string& keptPath() const { return keptPath_; }
  /// A saved game was just taken up in `engine` (continued or given as a
  /// file): its texts in the language chosen now, and paused with the pause
  /// panel up, so the player can look before going on.
  static void ShowTakenUp(Engine& engine);

 private:
  /// Reads the kept autosaves' headers, newest first; offers the first that
  /// can be used, setting aside any newer one that cannot and saying so.
  /// `problem`: what already became of a save found unusable.
  void LookAtKeptGame(std::string problem = {});
  /// Moves the unusable `path` aside; the words saying so, with its new name.
  static std::string SetAside(const std::string& path, const std::string& key);
  void ShowOffer(const std::string& path, const nlohmann::ordered_json& about);
  void ShowProblem(const std::string& text);

  std::string keptPath_;  // the kept game that Continue may take up, "" for none
};

}  // namespace tl
