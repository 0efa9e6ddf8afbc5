#include "lookahead/replay.h"

#include <exception>
#include <utility>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/world.h"
#include "services/notice_log.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;

bool Take(Engine& engine, const Json& doc, RestoredObjects& restored, std::string& error) {
  Snapshot snapshot;
  return Snapshot::FromText(doc.dump(), snapshot, error) &&
         Snapshot::Restore(engine, snapshot, error, restored);
}

}  // namespace

GameReplay::GameReplay() {
  // Made while the live game's world is current, the replay's engine gets a world of its own.
  engine_ = std::make_unique<Engine>(audio_);
  // The whole game runs, screen too (the guide and the charts hold state), but writes nothing of the
  // player's.
  engine_->MarkReplay();
}

GameReplay::~GameReplay() = default;

bool GameReplay::Open(const Snapshot& saved, std::string& error) {
  const Json& doc = saved.document();
  auto record = doc.is_object() ? doc.find("record") : doc.end();
  if (record == doc.end()) {
    error = "the saved game holds no record of its beginning (a game saved before replays were kept)";
    return false;
  }
  if (!GameRecord::FromJson(*record, record_, error)) return false;
  const Json& beginning = record_.beginning();
  Json start;
  if (!GameRecord::LoadFresh(*engine_, beginning, start, error)) return false;
  World::Scope inReplay(engine_->world());
  try {
    GameRecord::StartFrom(beginning, start);
  } catch (const std::exception& e) {
    error = std::string("the beginning cannot be made: ") + e.what();
    return false;
  }
  if (!Take(*engine_, start, restored_, error)) {
    error = "the beginning cannot be made: " + error;
    return false;
  }
  NoticeLog::TakeNew();
  opened_ = true;
  played_ = 0;
  run_ = 0;
  inRun_ = 0;
  nextAct_ = 0;
  hold_ = nullptr;
  return ActsBetweenFrames(error);
}

bool GameReplay::PutIn(const GameRecord::Act& act, std::string& error) {
  // A press held between frames changed nothing: a restore would only lose what the frames hold
  // of it (the map's drag).
  if (act.held && act.patch.empty()) {
    ++nextAct_;
    return true;
  }
  Json state;
  try {
    state = Snapshot::TakeStateAlone(*engine_).document();
    GameRecord::Apply(act.patch, state);
  } catch (const std::exception& e) {
    error = "the game went another way than its record after frame " + std::to_string(act.at) + " (" +
            e.what() + ")";
    return false;
  }
  if (!Take(*engine_, state, restored_, error)) {
    error = "the player's act after frame " + std::to_string(act.at) + " cannot be put in: " + error;
    return false;
  }
  ++nextAct_;
  return true;
}

bool GameReplay::ActsBetweenFrames(std::string& error) {
  const auto& acts = record_.acts();
  while (nextAct_ < acts.size() && acts[nextAct_].at == played_ && !acts[nextAct_].frame) {
    const GameRecord::Act& act = acts[nextAct_];
    if (!PutIn(act, error)) return false;
    if (act.pressedAt) engine_->input().PressedForNextFrame(*act.pressedAt);
    if (act.held && !TakeHold(*act.held, error)) return false;
  }
  return true;
}

bool GameReplay::TakeHold(const GameRecord::Hold& hold, std::string& error) {
  holdShape_.reset();
  if (!hold.shape.empty()) {
    World::Scope inReplay(engine_->world());
    GameObject* shape = engine_->scene().FindPath(hold.shape);
    if (!shape) {
      error = "the game went another way than its record after frame " + std::to_string(played_) + " (no " +
              hold.shape + " to hold)";
      return false;
    }
    holdShape_ = shape->weak_from_this();
  }
  hold_ = &hold;
  holdAt_ = 0;
  holdAtFrames_ = 0;
  holdStarted_ = false;
  return true;
}

bool GameReplay::HoldForNextFrame() {
  if (!hold_) return false;
  const bool wentDown = hold_->wentDown && !std::exchange(holdStarted_, true);
  engine_->input().HeldForNextFrame(hold_->positions[holdAt_].at, wentDown, hold_->onControl,
                                    holdShape_.lock().get());
  return true;
}

void GameReplay::HeldFrameRan() {
  if (++holdAtFrames_ < hold_->positions[holdAt_].count) return;
  holdAtFrames_ = 0;
  if (++holdAt_ < hold_->positions.size()) return;
  // Its release is in the record's next act, or the game was saved while it was held.
  hold_ = nullptr;
  engine_->input().LetGo();
}

bool GameReplay::Step(uint64_t frames, std::string& error) {
  if (!opened_) {
    error = "no replay is open";
    return false;
  }
  const auto& runs = record_.frames();
  const auto& acts = record_.acts();
  for (uint64_t i = 0; i < frames && played_ < record_.frameCount(); ++i) {
    const float seconds = runs[run_].seconds;
    // A frame the player acted in is the state it left; any other the game plays itself.
    if (nextAct_ < acts.size() && acts[nextAct_].at == played_ && acts[nextAct_].frame) {
      if (hold_) {
        hold_ = nullptr;  // a record that is not one this game writes; the state says the rest
        engine_->input().LetGo();
      }
      if (!PutIn(acts[nextAct_], error)) return false;
    } else {
      const bool held = HoldForNextFrame();
      engine_->Frame(seconds);
      if (held) HeldFrameRan();
    }
    ++played_;
    if (++inRun_ == runs[run_].count) {
      ++run_;
      inRun_ = 0;
    }
    if (!ActsBetweenFrames(error)) return false;
  }
  return true;
}

float GameReplay::nextFrameSeconds() const {
  return run_ < record_.frames().size() ? record_.frames()[run_].seconds : 0;
}

bool GameReplay::PlayToEnd(std::string& error) {
  return Step(record_.frameCount() - played_, error);
}

Snapshot GameReplay::Result() const {
  Json state = Snapshot::TakeStateAlone(*engine_).document();
  state["record"] = record_.ToJson();
  Snapshot snapshot;
  std::string error;
  Snapshot::FromText(state.dump(), snapshot, error);
  return snapshot;
}

}  // namespace tl
