#pragma once
// The main menu: the new game's leader, party, portrait and unit weights,
// the volumes, the main and settings panels, and the ways out of the menu:
// a new game of the run's own dice, today's daily game or a shared seed code.

#include <cstdint>
#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class ContinueGame;
class GameManager;
class Image;
class Label;
class Slider;
class TextField;

class MainMenu : public Component {
  TL_COMPONENT(MainMenu)

 public:
  /// Bonus points a new record has to spread over the three unit weights.
  static constexpr int32_t kBonusPoints = 12;

  Ref<GameObject> mainPanel;
  Ref<GameObject> settingsPanel;
  Ref<TextField> leaderNameField;
  Ref<TextField> partyNameField;
  Ref<Slider> audioSlider;  // effect volume
  Ref<Slider> musicSlider;  // music volume
  Ref<Label> tank, ship, plane;
  Ref<Label> left;  // the points left
  Ref<Image> test;  // the chosen leader portrait
  Ref<GameManager> game;
  Ref<GameObject> quitButton;      // left out where the app cannot close itself (a browser page)
  int32_t leftNum = kBonusPoints;  // points left to spread, never below 0
  std::string defaultLeaderName;   // taken for a leader name left blank
  std::string defaultPartyName;    // and for a blank party name
  Ref<ContinueGame> starter;       // starts a game, asking first when it would replace a kept one
  Ref<Label> dailyCaption;         // the daily game button's words, with the day
  std::string today;               // the daily game's day, "YYYY-MM-DD"; the device's local date at start
  Ref<GameObject> seedPanel;       // where a seed code is typed
  Ref<TextField> seedField;
  Ref<Label> seedProblem;  // why the code typed is refused

  /// "tank", "ship" or "plane": spends a point on that weight; any other text does nothing.
  void Increase(const std::string& str);
  /// Takes a point back from that weight while it is above 1.
  void Decrease(const std::string& str);
  /// Shows the record's names in the name fields.
  void ShowNames();
  void LeaderName_InputOnEndEdit(const std::string& str);
  void PartyName_InputOnEndEdit(const std::string& str);
  /// Loads the scene named `str` at the next frame.
  void LoadLevel(const std::string& str);
  /// true shows only the main panel, false only the settings panel.
  void OpenOtherPanel(bool b);
  void OpenThis(GameObject* obj);
  void CloseThis(GameObject* obj);
  /// The record takes the picture that `img` shows as the leader's portrait.
  void ChangeLeaderSprite(Image* img);
  void Quit();
  /// A new game of the run's own dice.
  void NewGame();
  /// Today's daily game.
  void PlayDaily();
  /// Shows or hides the seed code panel; it opens empty.
  void OpenSeedPanel(bool open);
  /// Starts the game of the code typed in the seed panel; a mistyped code is
  /// refused there and changes nothing.
  void PlaySeed();
  /// The seeded game the player asked for is not started after all (back from the replace question).
  void ForgetSeed();

  void Start() override;
  void Update() override;

 private:
  /// The weight named by `str`, or null for any other text.
  int32_t* Multiplier(const std::string& str);
  /// The entry without blanks around it; the default when nothing is left, which the field then shows.
  static std::string NameOrDefault(const std::string& entered, const std::string& fallback,
                                   const Ref<TextField>& field);
  GameManager& Record();
  /// Starts the game the record now asks for.
  void StartGame();
  void ShowDaily();
  std::string shownDay_;  // the day the daily button shows
};

}  // namespace tl
