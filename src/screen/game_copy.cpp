#include "screen/game_copy.h"

#include "runtime/engine.h"
#include "services/notice_log.h"

namespace tl {

GameCopy::GameCopy() : own_(GameStatics::Empty()) {}

GameCopy::~GameCopy() {
  // The copy's components leave through their own hooks, which clear the
  // copy's instances and board, not the live game's.
  if (engine_) Run([this](Engine&) { engine_.reset(); });
}

bool GameCopy::Reset(const Snapshot& moment, std::string& error) {
  bool ok = false;
  Run([&](Engine&) {
    ok = Snapshot::Restore(*engine_, moment, error, restored_);
    // What the copy's last run noticed is no part of the new moment.
    NoticeLog::TakeNew();
  });
  return ok;
}

void GameCopy::Run(const std::function<void(Engine& copy)>& step) {
  struct SetAside {
    GameStatics& own;
    const GameStatics live = GameStatics::Capture();
    explicit SetAside(GameStatics& copy) : own(copy) { own.Apply(); }
    // Also when the step's error escapes: the live game must get its own back.
    ~SetAside() {
      own = GameStatics::Capture();
      live.Apply();
    }
  } aside(own_);
  // Made here, with the copy's own statics in place: a new engine resets the clock.
  if (!engine_) {
    engine_ = std::make_unique<Engine>(audio_);
    engine_->MarkSideCopy();
  }
  step(*engine_);
}

}  // namespace tl
