#include "app/autosave.h"

#include <filesystem>
#include <utility>

#include "app/save_trouble.h"
#include "app/saved_games.h"
#include "runtime/autosave_ring.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"
#include "runtime/write_trouble.h"
#include "services/decision_log.h"

namespace tl {

namespace {

// The browser build has no threads; its writes go to the page's store at once.
#ifdef __EMSCRIPTEN__
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

}  // namespace

Autosave::Autosave(Engine& engine, std::string path)
    : engine_(engine), path_(path.empty() ? SaveFile::AutosavePath() : std::move(path)) {
  for (const std::string& kept : AutosaveRing::Paths(path_)) {
    std::filesystem::path file(kept);
    Files::RemoveStaleTemporaries(file.parent_path().string(), file.filename().string());
  }
  if (kWriterThread) writer_ = std::thread([this] { WriteLoop(); });
  engine_.SetAfterFrame([this] { AfterFrame(); });
  // Leaving the game for the menu keeps it as it was left, on the disk before the menu
  // reads it: otherwise the menu could offer the save before (an ended game among them).
  engine_.SetBeforeSceneChange([this] {
    Save();
    if (writer_.joinable()) Flush();
  });
}

Autosave::~Autosave() {
  engine_.SetAfterFrame(nullptr);
  engine_.SetBeforeSceneChange(nullptr);
  if (writer_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
  }
  ReportWriteError();
}

bool Autosave::GameOn() const {
  // A replayed game looked at is no game of the player's to keep.
  return SavedGames::InGame(engine_) && engine_.writesPlayerData();
}

bool Autosave::DecisionsChanged() {
  const DecisionLog* log = DecisionLog::main;
  const size_t count = log ? log->decisions.size() : 0;
  const float newest = count > 0 ? log->decisions.back().time : -1;
  // The log drops its oldest beyond its limit, so a full log keeps its length: the newest tells.
  const bool changed = count != decisionsSeen_ || newest != newestDecisionTime_;
  decisionsSeen_ = count;
  newestDecisionTime_ = newest;
  return changed;
}

void Autosave::AfterFrame() {
  ReportWriteError();
  const double real = Time::unscaledDeltaTime();
  sinceSave_ += real;  // the menus count too: a game taken up after a while there is kept at once
  SaveTrouble::AfterFrame();
  if (!GameOn()) {
    played_ = 0;
    wasRunning_ = false;
    endedSaved_ = false;
    inGame_ = false;
    return;
  }
  // A game just begun (new, continued or imported) is on the disk within a frame or two.
  const bool begun = !std::exchange(inGame_, true);
  if (DecisionsChanged() || begun) soon_ = true;
  const bool running = Time::timeScale() > 0;
  if (running) played_ += real;
  const bool justPaused = wasRunning_ && !running;
  wasRunning_ = running;
  if (justPaused || played_ >= kInterval || (soon_ && sinceSave_ >= kSoonest)) Save();
}

void Autosave::Save() {
  played_ = 0;
  if (!GameOn()) return;
  sinceSave_ = 0;
  soon_ = false;
  // An ended game is written once more, marked ended, so Continue no longer offers it.
  const bool ended = SavedGames::Ended(engine_);
  if (ended && endedSaved_) return;
  endedSaved_ = ended;
  Write(SaveFile::Encode(Snapshot::TakeState(engine_), SavedGames::About(engine_)));
}

void Autosave::Write(std::string bytes) {
  if (!writer_.joinable()) {
    try {
      if (std::string warning = AutosaveRing::Write(path_, bytes); !warning.empty())
        Log::Error("autosave: " + warning);
      WriteTrouble::Worked(path_);
    } catch (const FileError& e) {
      // Logged once; the next save is the retry, and the game screen tells the player.
      if (WriteTrouble::Failed(path_, e)) Log::Error(std::string("autosave: ") + e.what());
    }
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = std::move(bytes);
  }
  changed_.notify_all();
}

void Autosave::WriteLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, with everything written
    std::string bytes = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    std::string error, warning;
    try {
      warning = AutosaveRing::Write(path_, bytes);
      WriteTrouble::Worked(path_);
    } catch (const FileError& e) {
      // Logged once, from the frame thread; the game screen tells the player.
      if (WriteTrouble::Failed(path_, e)) error = e.what();
    }
    lock.lock();
    writing_ = false;
    if (!error.empty()) writeError_ = error;
    if (!warning.empty()) writeWarning_ = warning;
    changed_.notify_all();
  }
}

void Autosave::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void Autosave::ReportWriteError() {
  std::string error, warning;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    error.swap(writeError_);
    warning.swap(writeWarning_);
  }
  if (!error.empty()) Log::Error("autosave: " + error);
  if (!warning.empty()) Log::Error("autosave: " + warning);
}

}  // namespace tl
