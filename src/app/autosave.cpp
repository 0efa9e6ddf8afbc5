#include "app/autosave.h"

#include "app/saved_games.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/time.h"

namespace tl {

namespace {

// The one scene that holds a game; the menus, the story and the loading screen hold none.
constexpr const char* kGameScene = "Sandbox";

}  // namespace

Autosave::Autosave(Engine& engine, std::string path)
    : engine_(engine), path_(path.empty() ? SaveFile::AutosavePath() : std::move(path)) {
  engine_.SetAfterFrame([this] { AfterFrame(); });
  // Leaving the game for the menu keeps it as it was left.
  engine_.SetBeforeSceneChange([this] { Save(); });
}

Autosave::~Autosave() {
  engine_.SetAfterFrame(nullptr);
  engine_.SetBeforeSceneChange(nullptr);
}

bool Autosave::GameOn() const {
  return engine_.scene().name() == kGameScene;
}

void Autosave::AfterFrame() {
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
  std::string error;
  if (SavedGames::Save(engine_, path_, error))
    endedSaved_ = ended;
  else
    Log::Error("autosave: " + error);
}

}  // namespace tl
