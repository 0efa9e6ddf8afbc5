/*
 * Describes, writes and restores the whole state of a game. Save stores a state snapshot together
 * with the short About record. Load first reads the file into a local snapshot and only then lets
 * TakeUp replace the engine's state, so an unreadable file never touches the engine. Failures come
 * back as false with a reason, except in Read, which throws.
 */
#include "app/saved_games.h"

#include <stdexcept>

#include "military/combat_manager.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/save_file.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"
#include "screen/ui_manager.h"
#include "services/game_manager.h"
#include "shell/localized_text.h"
#include "society/stability.h"

namespace tl {

bool SavedGames::InGame(const Engine& engine) {
  return engine.scene().name() == "Sandbox";  // the one scene that holds a game
}

// The answer comes from globals, not from the engine passed in. A manager or panel that does not
// exist counts as "not ended".
bool SavedGames::Ended(const Engine& /*engine*/) {
  if (const CombatManager* war = CombatManager::main) {
    // From the capital's fall, through the wait and the closing fade, to the victory panel.
    if (war->gameWillEnd || (war->gameEndFade && war->gameEndFade->active())) return true;
  }
  if (Stability::main && Stability::main->canGameEnd) return true;  // a defeat was shown
  return UIManager::main && UIManager::main->endGamePanel && UIManager::main->endGamePanel->active();
}

nlohmann::ordered_json SavedGames::About(const Engine& engine) {
  nlohmann::ordered_json about = {{"scene", engine.scene().name()}, {"gameTime", Time::time()}};
  // Without a GameManager the leader and party keys are left out altogether, so readers must check
  // for them, as GameTransfer::GameToExport does.
  if (GameManager* record = GameManager::instance) {
    about["leader"] = record->leaderName;
    about["party"] = record->partyName;
  }
  about["ended"] = Ended(engine);
  return about;
}

bool SavedGames::Save(const Engine& engine, const std::string& path, std::string& error) {
  try {
    SaveFile::Write(path, Snapshot::TakeState(engine), About(engine));
    return true;
  } catch (const FileError& e) {
    error = e.what();
    return false;
  }
}

bool SavedGames::Load(Engine& engine, const std::string& path, std::string& error) {
  Snapshot snapshot;
  nlohmann::ordered_json about;
  if (SaveFile::Read(path, &snapshot, about, error) != SaveFile::Problem::None) {
    error = path + ": " + error;
    return false;
  }
  if (!TakeUp(engine, snapshot, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool SavedGames::TakeUp(Engine& engine, const Snapshot& snapshot, std::string& error) {
  // The steps below run only after a successful restore, and the texts are refreshed on the scene
  // as it stands after it.
  if (!Snapshot::Restore(engine, snapshot, error)) return false;
  engine.ShowReplayed(false);
  engine.ForgetKeptSnapshots();
  LocalizedText::RefreshAll(engine.scene());
  return true;
}

Snapshot SavedGames::Read(const std::string& path) {
  Snapshot snapshot;
  nlohmann::ordered_json about;
  std::string error;
  if (SaveFile::Read(path, &snapshot, about, error) != SaveFile::Problem::None)
    throw std::runtime_error(path + ": " + error);
  return snapshot;
}

}  // namespace tl
