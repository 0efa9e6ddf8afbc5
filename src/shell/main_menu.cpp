/*
 * Edits the record of the game about to be played and starts that game. Start copies the record's
 * names and the audio volumes into the widgets and works out the points left; from then on Update
 * runs the other way, showing the weights and portrait and pushing the slider values to the audio
 * manager. The operations bound to buttons write the record first and then go through StartGame,
 * so the seed code and daily date on the record must be right before that call. Display code puts
 * up with a run without a record, while edits reach it through Record, which throws.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "runtime/device.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "services/audio_manager.h"
#include "services/game_manager.h"
#include "services/game_seed.h"
#include "services/phrase.h"
#include "services/screen_text.h"
#include "shell/continue_game.h"

namespace tl {

namespace {

// The device's own date: the daily game changes at the player's midnight.
std::string LocalDate() {
  // The result is ten characters, such as 2031-04-09, so sixteen bytes leave room for the
  // terminator. If the conversion to local time fails the text is empty; Update then sees no
  // change from the empty shownDay_ and leaves the caption alone.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
  t.Field("mainPanel", &MainMenu::mainPanel)
      .Field("settingsPanel", &MainMenu::settingsPanel)
      .Field("leaderNameField", &MainMenu::leaderNameField)
      .Field("partyNameField", &MainMenu::partyNameField)
      .Field("audioSlider", &MainMenu::audioSlider)
      .Field("musicSlider", &MainMenu::musicSlider)
      .Field("tank", &MainMenu::tank)
      .Field("ship", &MainMenu::ship)
      .Field("plane", &MainMenu::plane)
      .Field("left", &MainMenu::left)
      .Field("test", &MainMenu::test)
      .Field("game", &MainMenu::game)
      .Field("quitButton", &MainMenu::quitButton)
      .Field("leftNum", &MainMenu::leftNum)
      .Field("defaultLeaderName", &MainMenu::defaultLeaderName)
      .Field("defaultPartyName", &MainMenu::defaultPartyName)
      .Field("starter", &MainMenu::starter)
      .Field("dailyCaption", &MainMenu::dailyCaption)
      .Field("today", &MainMenu::today)
      .Field("seedPanel", &MainMenu::seedPanel)
      .Field("seedField", &MainMenu::seedField)
      .Field("seedProblem", &MainMenu::seedProblem)
      .Operation("Increase", &MainMenu::Increase)
      .Operation("Decrease", &MainMenu::Decrease)
      .Operation("LeaderName_InputOnEndEdit", &MainMenu::LeaderName_InputOnEndEdit)
      .Operation("PartyName_InputOnEndEdit", &MainMenu::PartyName_InputOnEndEdit)
      .Operation("LoadLevel", &MainMenu::LoadLevel)
      .Operation("OpenOtherPanel", &MainMenu::OpenOtherPanel)
      .Operation("OpenThis", &MainMenu::OpenThis)
      .Operation("CloseThis", &MainMenu::CloseThis)
      .Operation("ChangeLeaderSprite", &MainMenu::ChangeLeaderSprite)
      .Operation("Quit", &MainMenu::Quit)
      .Operation("NewGame", &MainMenu::NewGame)
      .Operation("PlayDaily", &MainMenu::PlayDaily)
      .Operation("OpenSeedPanel", &MainMenu::OpenSeedPanel)
      .Operation("PlaySeed", &MainMenu::PlaySeed)
      .Operation("ForgetSeed", &MainMenu::ForgetSeed);
}

void MainMenu::Start() {
  if (quitButton && !Device::canQuit()) quitButton->SetActive(false);
  // The sliders must take the volumes before Update runs, because Update copies the sliders back
  // each frame and would otherwise replace the volumes with the slider positions of the scene.
  if (AudioManager* audio = AudioManager::main) {
    // Nothing listens to the sliders' change events, so this moves no volume.
    if (audioSlider) audioSlider->SetValue(audio->volForAudio);
    if (musicSlider) musicSlider->SetValue(audio->volForMusic);
  }
  // The record has to be taken up before ForgetSeed, which does nothing while `game` is null.
  game = GameManager::instance;
  // A game started from the menu plays the run's own dice, not the last daily game's or shared seed's.
  ForgetSeed();
  // A day that is already set is kept; otherwise the date is read once here, not on each frame.
  if (today.empty()) today = LocalDate();
  SetShown(seedPanel, false);
  // Points spent on an earlier visit this run stay spent: the weights and the
  // points left always add up to the same total, however often the menu opens.
  if (game) {
    // Each weight has a floor of 1, so the three ones are not counted as spent. With tank 4, ship
    // 2 and plane 1, spent is 7 - 3 = 4 and 12 - 4 = 8 points are left. A record holding more than
    // 15 in all gives 0, not a negative number.
    int32_t spent = game->tankMultiplier + game->shipMultiplier + game->planeMultiplier - 3;
    leftNum = std::max(0, kBonusPoints - spent);
    // The fields show the names the record holds, not the scene's first ones.
    // A party still under the scene's default takes the language's own.
    if (game->partyName == defaultPartyName)
      game->partyName = GameManager::DefaultPartyName(defaultPartyName);
    // This comes after the party name may have been replaced, so the field shows the name the
    // record ended up with.
    ShowNames();
  }
  // The menu's own music only: the sea of a game left for the menu falls silent.
  if (AudioManager* player = AudioManager::main) player->ChangeSong("Music1");
  // The record follows each confirmed edit; the handlers are connected once,
  // as Start runs once per menu.
  if (leaderNameField)
    leaderNameField->onEndEdit.Connect(
        [this](const ValueList&) { LeaderName_InputOnEndEdit(leaderNameField->text); });
  if (partyNameField)
    partyNameField->onEndEdit.Connect(
        [this](const ValueList&) { PartyName_InputOnEndEdit(partyNameField->text); });
}

void MainMenu::Update() {
  if (game) {
    if (tank) tank->text = std::to_string(game->tankMultiplier);
    if (ship) ship->text = std::to_string(game->shipMultiplier);
    if (plane) plane->text = std::to_string(game->planeMultiplier);
  }
  if (left) left->text = std::to_string(leftNum);
  // While the menu is open the sliders rule: a volume set elsewhere is overwritten on the next
  // frame, unless its slider is missing.
  if (AudioManager* audio = AudioManager::main) {
    if (audioSlider) audio->volForAudio = audioSlider->value();
    if (musicSlider) audio->volForMusic = musicSlider->value();
  }
  // Increase stops at 0 by itself, so this only matters when leftNum was set from outside the two
  // point operations.
  if (leftNum <= 0) leftNum = 0;
  // ChangeLeaderSprite writes only the record; the chosen portrait appears on screen through this
  // line.
  if (test && GameManager::instance) test->sprite = GameManager::instance->leaderSprite;
  // The phrase is filled only when the day differs from the one shown, not on each frame.
  if (today != shownDay_) ShowDaily();
}

void MainMenu::ShowDaily() {
  shownDay_ = today;
  SetText(dailyCaption, Phrase::Fill("menu_daily", {today}));
}

// Both marks go together: a date left behind would still label the next game as a daily one, and a
// code left behind would still give it a seed. Without a record there is nothing to clear, so
// Start can call this in any run.
void MainMenu::ForgetSeed() {
  if (!game) return;
  game->seedCode.clear();
  game->dailyDate.clear();
}

// Callers settle the seed code and daily date first, as nothing is passed along here. With a
// starter the decision to begin is left to it; without one the loading scene is requested
// directly.
void MainMenu::StartGame() {
  if (starter)
    starter->NewGame();
  else
    scene().engine().LoadScene("Loading");
}

void MainMenu::NewGame() {
  ForgetSeed();
  StartGame();
}

// The seed is worked out before the record is touched, so a day that gives none is logged and
// leaves both the record and the menu as they were.
void MainMenu::PlayDaily() {
  const std::optional<uint32_t> seed = GameSeed::OfDate(today);
  if (!seed) {
    Log::Error("MainMenu: no daily game for the day \"" + today + "\"");
    return;
  }
  GameManager& record = Record();
  record.dailyDate = today;
  // A daily game hands over its seed as a code, just as a typed one does; the date beside it is
  // what tells the two apart.
  record.seedCode = GameSeed::CodeOf(*seed);
  StartGame();
}

// The field and the refusal are cleared on closing as well as on opening, so an old message cannot
// greet the player next time.
void MainMenu::OpenSeedPanel(bool open) {
  if (seedField) seedField->text.clear();
  SetText(seedProblem, "");
  SetShown(seedPanel, open);
}

// A missing field counts as empty text. On a refusal the panel stays open with the typed text
// still in it, so the player can correct it.
void MainMenu::PlaySeed() {
  const std::string typed = seedField ? seedField->text : std::string();
  const std::optional<uint32_t> seed = GameSeed::OfCode(typed);
  if (!seed) {
    SetText(seedProblem, Phrase::Fill("seed_bad", {typed}));
    return;
  }
  GameManager& record = Record();
  // A daily game asked for earlier may have left its date on the record, and this game must not
  // carry it.
  record.dailyDate.clear();
  // The code is written anew from the seed, so the record holds the spelling CodeOf gives and not
  // whatever the player typed.
  record.seedCode = GameSeed::CodeOf(*seed);
  SetShown(seedPanel, false);
  StartGame();
}

GameManager& MainMenu::Record() {
  if (!game) throw std::runtime_error("MainMenu: no GameManager record in this run");
  return *game;
}

// The pointer leads into the record itself, so Increase and Decrease change the weight in place.
// The match is exact, including case, and a missing record throws even for an unknown word.
int32_t* MainMenu::Multiplier(const std::string& str) {
  GameManager& record = Record();
  if (str == "tank") return &record.tankMultiplier;
  if (str == "ship") return &record.shipMultiplier;
  if (str == "plane") return &record.planeMultiplier;
  return nullptr;
}

// Each point moves from leftNum to a weight, so their sum stays the same: from 1, 1, 1 with 12
// left, one call gives 2, 1, 1 with 11 left, 15 both times. An unknown word returns before either
// number changes.
void MainMenu::Increase(const std::string& str) {
  if (leftNum < 1) return;
  int32_t* weight = Multiplier(str);
  if (!weight) return;
  ++*weight;
  --leftNum;
}

// A weight of 1 cannot be lowered, which keeps the base of three that Start subtracts when it
// counts the points spent.
void MainMenu::Decrease(const std::string& str) {
  int32_t* weight = Multiplier(str);
  if (!weight || *weight < 2) return;
  --*weight;
  ++leftNum;
}

std::string MainMenu::NameOrDefault(const std::string& entered, const std::string& fallback,
                                    const Ref<TextField>& field) {
  // Only spaces and tabs are trimmed, and blanks inside the name stay. For "  Ada B " the first
  // kept character is at 2 and the last at 6, so 6 - 2 + 1 = 5 characters are taken: "Ada B". An
  // entry with nothing but blanks gives the fallback as it is, untrimmed.
  const char* blanks = " \t";
  size_t first = entered.find_first_not_of(blanks);
  std::string name = first == std::string::npos
                         ? fallback
                         : entered.substr(first, entered.find_last_not_of(blanks) - first + 1);
  if (field && field->text != name) field->text = name;
  return name;
}

void MainMenu::ShowNames() {
  if (!game) return;
  if (leaderNameField) leaderNameField->text = game->leaderName;
  if (partyNameField) partyNameField->text = game->partyName;
}

void MainMenu::LeaderName_InputOnEndEdit(const std::string& str) {
  // A blank leader would show as an empty line all game long.
  Record().leaderName = NameOrDefault(str, defaultLeaderName, leaderNameField);
}

void MainMenu::PartyName_InputOnEndEdit(const std::string& str) {
  // The fallback is asked for at each edit, not stored, whereas a blank leader name takes the
  // scene's default directly.
  Record().partyName = NameOrDefault(str, GameManager::DefaultPartyName(defaultPartyName), partyNameField);
}

void MainMenu::LoadLevel(const std::string& str) {
  scene().engine().LoadScene(str);
}

void MainMenu::OpenOtherPanel(bool b) {
  if (mainPanel) mainPanel->SetActive(b);
  if (settingsPanel) settingsPanel->SetActive(!b);
}

void MainMenu::OpenThis(GameObject* obj) {
  if (obj) obj->SetActive(true);
}

void MainMenu::CloseThis(GameObject* obj) {
  if (obj) obj->SetActive(false);
}

// A null image is dropped before Record is called, so it does nothing even in a run without a
// record.
void MainMenu::ChangeLeaderSprite(Image* img) {
  if (img) Record().leaderSprite = img->sprite;
}

void MainMenu::Quit() {
  Device::Quit();
}

}  // namespace tl
