#pragma once
// Continue on the main menu: offers the game kept in the data folder (its
// leader and game time) unless it has ended, takes it up paused, asks before
// a new game replaces it, and sets aside a kept game that cannot be read,
// saying so on the menu, so a new game can always start.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class ContinueGame : public Component {
  TL_COMPONENT(ContinueGame)

 public:
  Ref<GameObject> continueButton;  // shown only while there is a game to continue
  Ref<Label> details;              // the kept game's leader and game time
  Ref<GameObject> replacePanel;    // "a new game replaces the kept one": yes or back
  Ref<Label> problemText;          // why a kept game was set aside, and where it went
  std::string newGameScene;        // where a new game starts (the loading screen)

  void Start() override;
  /// Takes up the kept game where it was, paused.
  void Continue();
  /// Starts a new game, first asking when that would replace a kept one.
  void NewGame();
  /// The player agreed: the kept game goes and the new game starts.
  void ReplaceAndStart();

  /// "12:05" for game seconds, hours too when there are any ("1:02:03").
  static std::string GameClock(float seconds);

 private:
  /// Reads the kept game's header; offers it, or sets it aside and says why.
  void LookAtKeptGame();
  /// Moves the unusable kept game aside and shows `key`'s text with its new name.
  void SetAside(const std::string& key);
  void ShowOffer(bool offered);

  bool offered_ = false;  // a kept game that Continue may take up
};

}  // namespace tl
