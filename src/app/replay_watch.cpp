/*
 * Plays a recorded game in an engine of its own and draws it beneath a control panel that sits in
 * the live scene. AfterFrame drives it: a new request ends the current replay and begins another,
 * then Play steps the recorded frames that are due and ShowOnPanel passes decisions and clock to
 * the viewer. Begin sets the replay, panel and viewer together and End clears them together. The
 * replay's globals are read inside a World::Scope that closes before live objects are touched.
 */
#include "app/replay_watch.h"

#include <algorithm>
#include <vector>

#include "lookahead/replay.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene_loader.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"
#include "runtime/world.h"
#include "screen/replay_viewer.h"
#include "services/decision_log.h"
#include "services/notices.h"

namespace tl {

namespace {

constexpr const char* kPanelScene = "ReplayViewer";  // the panel's objects, laid over the live scene
constexpr double kMostOwed = 1;                      // recorded seconds a slow machine may fall behind

}  // namespace

ReplayWatch::ReplayWatch(Engine& live) : live_(live) {}

// Defined here, where GameReplay is a complete type, as the unique_ptr needs to delete it.
ReplayWatch::~ReplayWatch() = default;

void ReplayWatch::AfterFrame(double realSeconds) {
  if (std::shared_ptr<const Snapshot> asked = live_.TakeWatchRequest()) {
    End();
    Begin(*asked);
  }
  if (!replay_) return;
  std::shared_ptr<GameObject> panel = panel_.lock();
  // A scene change took the panel away, or the viewer has seen enough.
  if (!panel || panel->removed() || !viewer_ || viewer_->leaving) return End();
  Play(realSeconds);
  // Play ends the watch when a step fails, so replay_ may be null by now.
  if (replay_) ShowOnPanel();
}

void ReplayWatch::Begin(const Snapshot& saved) {
  auto replay = std::make_unique<GameReplay>();
  std::string error;
  if (!replay->Open(saved, error)) {
    Log::Info("replay: " + error);
    Notices::Show("replay_cannot");
    return;
  }
  std::string text;
  LoadResult read = SceneLoader::ReadSceneFile(kPanelScene, text);
  if (read.ok) read = SceneLoader::LoadText(live_, std::string(kPanelScene) + ".json", text);
  GameObject* panel = read.ok ? live_.scene().Find(kPanelScene) : nullptr;
  ReplayViewer* viewer = panel ? panel->GetComponent<ReplayViewer>() : nullptr;
  if (!viewer) {
    Log::Error("replay: no viewer panel" + (read.ok ? std::string() : " (" + read.error + ")"));
    return;
  }
  // Members are set only once both the replay and its viewer exist, so a failure above leaves
  // watching() false.
  replay_ = std::move(replay);
  panel_ = panel->weak_from_this();
  viewer_ = viewer;
  endTime_ = static_cast<float>(saved.gameTime());
  owed_ = 0;
}

// Does no harm when nothing is being watched: the weak pointer then locks to null. AfterFrame
// relies on this before each Begin.
void ReplayWatch::End() {
  if (std::shared_ptr<GameObject> panel = panel_.lock(); panel && !panel->removed())
    live_.scene().Remove(panel.get());
  panel_.reset();
  viewer_ = nullptr;
  replay_.reset();
}

void ReplayWatch::Play(double realSeconds) {
  if (viewer_->paused || replay_->finished()) return;
  // The debt is capped at one real second's worth at the current speed: a 3 second stall at speed
  // 2 would owe 6 recorded seconds but is held to 2.
  owed_ = std::min(owed_ + realSeconds * viewer_->speed, kMostOwed * viewer_->speed);
  std::string error;
  for (int i = 0; i < kMostFramesADrawnFrame && !replay_->finished(); ++i) {
    const double next = replay_->nextFrameSeconds();
    if (next > owed_) break;
    // What is left carries over to the next drawn frame: 0.05 owed with frames of 0.02 plays two
    // and keeps 0.01.
    owed_ -= next;
    if (!replay_->Step(1, error)) {
      Log::Error("replay: " + error);
      Notices::Show("replay_cannot");
      return End();
    }
  }
}

void ReplayWatch::ShowOnPanel() {
  std::vector<Decision> decisions;
  float time = 0;
  {
    World::Scope inReplay(replay_->engine().world());
    // Copied, so the list can still be used after the scope has closed.
    if (DecisionLog::main) decisions = DecisionLog::main->decisions;
    time = static_cast<float>(Time::time());
  }
  viewer_->Show(decisions, time, std::max(endTime_, time));
}

DrawList ReplayWatch::Picture() const {
  DrawList picture;
  {
    World::Scope inReplay(replay_->engine().world());
    picture = BuildDrawList(replay_->engine().scene());
  }
  if (std::shared_ptr<GameObject> panel = panel_.lock()) AddWidgetsUnder(live_.scene(), *panel, picture);
  return picture;
}

}  // namespace tl
