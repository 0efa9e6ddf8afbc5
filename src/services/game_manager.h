#pragma once
// The new-game record: the choices of the main menu carried into the game.
// Lives for the whole run; a later copy removes itself so the first one stays.

#include <cstdint>
#include <string>

#include "runtime/component.h"
#include "runtime/world.h"

namespace tl {

class GameManager : public Component {
  TL_COMPONENT(GameManager)

 public:
  /// The record of the run; set by the first one created in each world.
  static inline WorldInstance<GameManager> instance;

  Sprite leaderSprite;
  std::string leaderName;
  std::string partyName;
  int32_t tankMultiplier = 1;  // weight of each unit kind in the military power
  int32_t shipMultiplier = 1;
  int32_t planeMultiplier = 1;
  bool secretCharacters = false;
  std::string seedCode;               // the next game's seed code; empty for a game of the run's own dice
  std::string dailyDate;              // "YYYY-MM-DD" when the next game is that day's daily game
  std::string difficulty = "normal";  // "easy", "normal" or "hard"; read when a game scene starts

  /// The party's name while the player has typed none, in the current
  /// language ("Birlik Partisi" in Turkish); `fallback` where it has none.
  static std::string DefaultPartyName(const std::string& fallback);
  /// A party still under the name the scenes are written with (the English
  /// default) takes the current language's; a name the player typed stays.
  void PartyNameFollowsLanguage();

  void Created() override;
  void Removed() override;
};

}  // namespace tl
