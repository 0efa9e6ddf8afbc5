#include "lookahead/game_copy.h"

#include "runtime/engine.h"
#include "runtime/world.h"
#include "services/notice_log.h"

namespace tl {

GameCopy::GameCopy() = default;

GameCopy::~GameCopy() = default;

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
  // Made while the live game's world is current, the copy's engine gets a world of its own.
  if (!engine_) {
    engine_ = std::make_unique<Engine>(audio_);
    engine_->MarkSideCopy();
  }
  World::Scope inCopy(engine_->world());
  step(*engine_);
}

}  // namespace tl
