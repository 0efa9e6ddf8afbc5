/*
 * Runs the menu's choice between taking up the autosave and starting afresh. Start reads the
 * save's header and sets offered_, which Continue and NewGame both consult. Continue reads the
 * file again, now with its contents, and queues the restore; an unusable file goes through
 * SetAside, which withdraws the offer and names the file on the menu. NewGame loads the new scene
 * directly when nothing is offered, otherwise it opens the question and leaves the loading to
 * ReplaceAndStart.
 */
#include "shell/continue_game.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"
#include "services/screen_text.h"
#include "shell/localized_text.h"
#include "shell/pause_play_menu.h"

namespace tl {

void ContinueGame::Describe(TypeBuilder<ContinueGame>& t) {
  t.Field("continueButton", &ContinueGame::continueButton)
      .Field("details", &ContinueGame::details)
      .Field("replacePanel", &ContinueGame::replacePanel)
      .Field("problemText", &ContinueGame::problemText)
      .Field("newGameScene", &ContinueGame::newGameScene)
      .Operation("Continue", &ContinueGame::Continue)
      .Operation("NewGame", &ContinueGame::NewGame)
      .Operation("ReplaceAndStart", &ContinueGame::ReplaceAndStart);
}

std::string ContinueGame::GameClock(float seconds) {
  // Not-a-number, infinite and negative times count as 0, since converting the first two to an
  // integer is undefined. Fractions are cut off: 3723.9 becomes 3723 and reads "1:02:03".
  long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

void ContinueGame::Start() {
  // Both are hidden before the save is looked at, because that look may show the problem text
  // again.
  SetShown(replacePanel, false);
  SetShown(problemText ? problemText->gameObject() : nullptr, false);
  LookAtKeptGame();
}

void ContinueGame::LookAtKeptGame() {
  nlohmann::ordered_json about;
  std::string error;
  // No snapshot is passed, so only the header is asked for here.
  switch (SaveFile::Read(SaveFile::AutosavePath(), nullptr, about, error)) {
    case SaveFile::Problem::None:
      break;
    case SaveFile::Problem::Missing:
      return ShowOffer(false);
    case SaveFile::Problem::Damaged:
      Log::Error(error);
      return SetAside("save_damaged");
    case SaveFile::Problem::Newer:
      Log::Error(error);
      return SetAside("save_newer");
  }
  // An ended game is not taken up again; the next new game writes over it.
  if (about.value("ended", false)) return ShowOffer(false);
  std::string leader = about.value("leader", "");
  // The type is checked first because get<float> throws on a value that is not a number.
  float time =
      about.contains("gameTime") && about["gameTime"].is_number() ? about["gameTime"].get<float>() : 0;
  SetText(details, leader + (leader.empty() ? "" : "  ") + GameClock(time));
  ShowOffer(true);
}

void ContinueGame::ShowOffer(bool offered) {
  offered_ = offered;
  SetShown(continueButton, offered);
}

void ContinueGame::SetAside(const std::string& key) {
  std::string aside = SaveFile::SetAside(SaveFile::AutosavePath());
  ShowOffer(false);
  // When the move gives back no new name, the autosave's own path is shown instead.
  std::string name =
      aside.empty() ? SaveFile::AutosavePath() : std::filesystem::path(aside).filename().string();
  SetText(problemText, Localized(key) + " " + name);
  SetShown(problemText ? problemText->gameObject() : nullptr, true);
}

void ContinueGame::Continue() {
  if (!offered_) return;
  auto snapshot = std::make_shared<Snapshot>();
  nlohmann::ordered_json about;
  std::string error;
  if (SaveFile::Read(SaveFile::AutosavePath(), snapshot.get(), about, error) != SaveFile::Problem::None) {
    Log::Error(error);
    return SetAside("save_damaged");
  }
  Engine& engine = scene().engine();
  // Held weakly, since the menu may be gone when the callback runs; SetAside is then skipped.
  std::weak_ptr<Component> self = weak_from_this();
  // At the next frame: taking the game up replaces this menu, button and all.
  engine.RestoreAtNextFrame(snapshot, [&engine, self](bool ok, const std::string& why) {
    if (!ok) {
      Log::Error("the kept game does not fit this game: " + why);
      if (auto menu = std::static_pointer_cast<ContinueGame>(self.lock())) menu->SetAside("save_damaged");
      return;
    }
    LocalizedText::RefreshAll(engine.scene());
    // Paused, with the pause panel up, so the player can look before going on.
    for (PausePlayMenu* pause : engine.scene().FindAll<PausePlayMenu>(true)) {
      pause->gameObject()->SetActive(true);
      pause->ChangeTimeScale(0);
    }
  });
}

void ContinueGame::NewGame() {
  if (offered_) {
    SetShown(replacePanel, true);
    return;
  }
  scene().engine().LoadScene(newGameScene);
}

void ContinueGame::ReplaceAndStart() {
  std::error_code ignored;
  // The error_code form keeps a missing or locked file from throwing, and the new game loads
  // either way.
  std::filesystem::remove(SaveFile::AutosavePath(), ignored);
  ShowOffer(false);
  SetShown(replacePanel, false);
  scene().engine().LoadScene(newGameScene);
}

}  // namespace tl
