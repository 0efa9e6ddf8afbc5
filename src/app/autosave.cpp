#include "app/autosave.h"

#include <filesystem>

#include "app/saved_games.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"

namespace tl {

namespace {

// The one scene that holds a game; the menus, the story and the loading screen hold none.
constexpr const char* kGameScene = "Sandbox";

// The browser build has no threads; its writes go to the page's store at once.
#ifdef __EMSCRIPTEN__
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

}  // namespace

Autosave::Autosave(Engine& engine, std::string path)
    : engine_(engine), path_(path.empty() ? SaveFile::AutosavePath() : std::move(path)) {
  std::filesystem::path file(path_);
  Files::RemoveStaleTemporaries(file.parent_path().string(), file.filename().string());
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
  return engine_.scene().name() == kGameScene;
}

void Autosave::AfterFrame() {
  ReportWriteError();
  if (!GameOn()) {
    played_ = 0;
    wasRunning_ = false;
    endedSaved_ = false;
    return;
  }
  const bool running = Time::timeScale() > 0;
  if (running) played_ += Time::unscaledDeltaTime();
  const bool justPaused = wasRunning_ && !running;
  wasRunning_ = running;
  if (justPaused || played_ >= kInterval) Save();
}

void Autosave::Save() {
  played_ = 0;
  if (!GameOn()) return;
  // An ended game is written once more, marked ended, so Continue no longer offers it.
  const bool ended = SavedGames::Ended(engine_);
  if (ended && endedSaved_) return;
  endedSaved_ = ended;
  Write(SaveFile::Encode(Snapshot::Take(engine_), SavedGames::About(engine_)));
}

void Autosave::Write(std::string bytes) {
  if (!writer_.joinable()) {
    try {
      Files::WriteAll(path_, bytes);
    } catch (const FileError& e) {
      Log::Error(std::string("autosave: ") + e.what());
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
    std::string error;
    try {
      Files::WriteAll(path_, bytes);
    } catch (const FileError& e) {
      error = e.what();
    }
    lock.lock();
    writing_ = false;
    if (!error.empty()) writeError_ = error;
    changed_.notify_all();
  }
}

void Autosave::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void Autosave::ReportWriteError() {
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    error.swap(writeError_);
  }
  if (!error.empty()) Log::Error("autosave: " + error);
}

}  // namespace tl
