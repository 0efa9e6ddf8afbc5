/*
 * Offers a stored autosave on the menu and acts on the choice made there. Start walks the autosave
 * paths, and the first usable one goes into keptPath_, which Continue, NewGame and WatchReplay
 * then go by; an empty path means nothing is offered. Continue reads that file in full and leaves
 * the restoring to the engine, whose callback either shows the restored game paused or sends the
 * menu looking again.
 */
#include "shell/continue_game.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "runtime/autosave_ring.h"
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
      .Field("watchReplayButton", &ContinueGame::watchReplayButton)
      .Field("details", &ContinueGame::details)
      .Field("replacePanel", &ContinueGame::replacePanel)
      .Field("problemText", &ContinueGame::problemText)
      .Field("newGameScene", &ContinueGame::newGameScene)
      .Operation("Continue", &ContinueGame::Continue)
      .Operation("NewGame", &ContinueGame::NewGame)
      .Operation("ReplaceAndStart", &ContinueGame::ReplaceAndStart)
      .Operation("WatchReplay", &ContinueGame::WatchReplay);
}

std::string ContinueGame::GameClock(float seconds) {
  // NaN, infinite, zero and negative times all count as 0, shown as "0:00"; the cast drops
  // fractions. 3723.9 becomes 3723, which is 1 hour, 62 % 60 = 2 minutes and 3 seconds: "1:02:03".
  long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

void ContinueGame::Start() {
  SetShown(replacePanel, false);
  LookAtKeptGame();
}

void ContinueGame::LookAtKeptGame(std::string problem) {
  for (const std::string& path : AutosaveRing::Paths(SaveFile::AutosavePath())) {
    nlohmann::ordered_json about;
    std::string error;
    // With no snapshot to fill, this reads just the header, so a file accepted here can still fail
    // when Continue reads it whole.
    const SaveFile::Problem found = SaveFile::Read(path, nullptr, about, error);
    if (found == SaveFile::Problem::Missing) continue;
    if (found != SaveFile::Problem::None) {
      Log::Error(error);
      problem = SetAside(path, found == SaveFile::Problem::Newer ? "save_newer" : "save_damaged");
      continue;
    }
    // An ended game is not taken up again, nor one before it: the next new game writes over them.
    if (about.contains("ended") && about["ended"] == true) break;
    ShowOffer(path, about);
    // An empty problem is passed on as it is and shows nothing; otherwise the words add that an
    // older save is offered in place of the bad one.
    ShowProblem(problem.empty() ? problem : problem + ". " + Localized("save_fell_back"));
    return;
  }
  // No file was usable or the newest usable one has ended: this clears keptPath_ and hides both
  // buttons. The empty header is not looked at, as ShowOffer returns first.
  ShowOffer("", {});
  ShowProblem(problem);
}

void ContinueGame::ShowOffer(const std::string& path, const nlohmann::ordered_json& about) {
  keptPath_ = path;
  SetShown(continueButton, !path.empty());
  SetShown(watchReplayButton, !path.empty());
  if (path.empty()) return;
  // The types are checked before get, which throws on a mismatch. A header without a usable leader
  // or time still gets its offer, with "0:00" as the time.
  std::string leader =
      about.contains("leader") && about["leader"].is_string() ? about["leader"].get<std::string>() : "";
  float time =
      about.contains("gameTime") && about["gameTime"].is_number() ? about["gameTime"].get<float>() : 0;
  SetText(details, leader + (leader.empty() ? "" : "  ") + GameClock(time));
}

void ContinueGame::ShowProblem(const std::string& text) {
  // Nothing to say leaves the line as it is: the menu's line may hold the app's words
  // (a saved game named on the command line that was refused). The scene hides it at first.
  if (text.empty()) return;
  SetText(problemText, text);
  SetShown(problemText ? problemText->gameObject() : nullptr, true);
}

std::string ContinueGame::SetAside(const std::string& path, const std::string& key) {
  std::string aside = SaveFile::SetAside(path);
  // An empty result gives no new name to tell, so the words then carry the original path.
  std::string name = aside.empty() ? path : std::filesystem::path(aside).filename().string();
  return Localized(key) + " " + name;
}

void ContinueGame::ShowTakenUp(Engine& engine) {
  LocalizedText::RefreshAll(engine.scene());
  // The scene is asked of the engine, since the menu that began this may already be gone with its
  // own scene.
  for (PausePlayMenu* pause : engine.scene().FindAll<PausePlayMenu>(true)) {
    pause->gameObject()->SetActive(true);
    pause->ChangeTimeScale(0);
  }
}

void ContinueGame::Continue() {
  if (keptPath_.empty()) return;
  auto snapshot = std::make_shared<Snapshot>();
  nlohmann::ordered_json about;
  std::string error;
  if (SaveFile::Read(keptPath_, snapshot.get(), about, error) != SaveFile::Problem::None) {
    Log::Error(error);
    // SetAside gets keptPath_ before LookAtKeptGame runs, because the new search overwrites that
    // member with the next offer.
    return LookAtKeptGame(SetAside(keptPath_, "save_damaged"));
  }
  Engine& engine = scene().engine();
  // The callback runs a frame later, when this menu may no longer exist: the weak pointer then
  // locks to null, and the path is a copy rather than a member read through a dead object.
  std::weak_ptr<Component> self = weak_from_this();
  const std::string path = keptPath_;
  // At the next frame: taking the game up replaces this menu, button and all.
  engine.RestoreAtNextFrame(snapshot, [&engine, self, path](bool ok, const std::string& why) {
    if (ok) return ShowTakenUp(engine);
    Log::Error("the kept game does not fit this game: " + why);
    if (auto menu = std::static_pointer_cast<ContinueGame>(self.lock()))
      menu->LookAtKeptGame(SetAside(path, "save_damaged"));
  });
}

void ContinueGame::NewGame() {
  if (!keptPath_.empty()) {
    // Nothing is deleted yet; that waits for ReplaceAndStart. An ended game leaves keptPath_
    // empty, so it is replaced without asking.
    SetShown(replacePanel, true);
    return;
  }
  scene().engine().LoadScene(newGameScene);
}

void ContinueGame::ReplaceAndStart() {
  AutosaveRing::RemoveAll(SaveFile::AutosavePath());
  // Clearing the offer along with the files keeps Continue and WatchReplay from reaching for a
  // removed save before the new scene loads.
  ShowOffer("", {});
  SetShown(replacePanel, false);
  scene().engine().LoadScene(newGameScene);
}

void ContinueGame::WatchReplay() {
  if (keptPath_.empty()) return;
  auto saved = std::make_shared<Snapshot>();
  nlohmann::ordered_json about;
  std::string error;
  if (SaveFile::Read(keptPath_, saved.get(), about, error) != SaveFile::Problem::None) {
    // Unlike Continue, a failed read here leaves the file in place and the offer standing.
    ShowProblem(error);
    return;
  }
  scene().engine().RequestWatch(std::move(saved));
}

}  // namespace tl
