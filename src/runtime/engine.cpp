/*
 * Runs a game as a sequence of frames, each inside the engine's own world, so that code reaching
 * for World::Current() finds this game and no other. Scene changes, restores and take-backs asked
 * for during play are only noted down, then carried out at the start of the next frame, before the
 * clock starts and objects update. Each of them replaces the scene's content from a scene file or
 * a snapshot, and a successful scene change or requested restore also empties the list of kept
 * snapshots.
 */
#include "runtime/engine.h"

#include "runtime/audio_output.h"
#include "runtime/audio_source.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/physics/physics.h"
#include "runtime/scene_loader.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"

namespace tl {

namespace {

std::unique_ptr<World> WorldOfNewEngine() {
  if (!World::NoneCurrent()) return std::make_unique<World>();
  std::unique_ptr<World> live = World::TakeIdle();
  World::MakeCurrent(*live);
  return live;
}

}  // namespace

// The member order matters: firstEngine_ is read before WorldOfNewEngine can make a world current,
// and the scene and input are built after the world they may reach.
Engine::Engine(AudioOutput& audio)
    : firstEngine_(World::NoneCurrent()),
      world_(WorldOfNewEngine()),
      audio_(audio),
      scene_(std::make_unique<Scene>(*this)),
      physics_(std::make_unique<Physics>()),
      input_(std::make_unique<Input>(*this)) {
  // The first engine made its world current for good; any other runs in its own only while it works.
  players_ = &World::Current() == world_.get();
  // Entered only after players_ is set, since inside this scope the comparison above would hold
  // for every engine.
  World::Scope inWorld(*world_);
  Time::Reset();
  record_.SetOn(firstEngine_);
}

Engine::~Engine() {
  {
    // The objects' hooks clear this world's instances and boards, no other's.
    World::Scope inWorld(*world_);
    // Objects go first: their bodies belong to the physics world.
    scene_.reset();
  }
  World::Leave(*world_);
}

void Engine::SetTextSizing(const TextSizing& sizing) {
  if (sizing.step == textSizing_.step && sizing.least == textSizing_.least) return;
  textSizing_ = sizing;
  World::Scope inWorld(*world_);
  scene_->ScreenChanged();
}

// A later request before the next frame replaces this one, so only the last name is loaded.
void Engine::LoadScene(const std::string& name) {
  pendingScene_ = name;
}

void Engine::LoadScene(int index) {
  // With three scenes, 0 to 2 pass; a rejected index leaves an earlier request standing.
  if (index < 0 || index >= static_cast<int>(sceneList_.size())) {
    Log::Error("no scene at position " + std::to_string(index) + " of the scene list");
    return;
  }
  pendingScene_ = sceneList_[index];
}

bool Engine::LoadSceneNow(const std::string& name, std::string& error) {
  World::Scope inWorld(*world_);
  pendingScene_.reset();
  // A name with no readable file leaves the current scene running.
  std::string text;
  LoadResult result = SceneLoader::ReadSceneFile(name, text);
  if (!result.ok) {
    error = result.error;
    return false;
  }
  if (beforeSceneChange_) beforeSceneChange_();
  scene_->ClearForSceneChange();
  Time::ResetSceneClock();
  // A new scene is a new game: nothing of the old one can be taken back to.
  kept_.clear();
  takeBackRequested_ = false;
  // A failure from here on cannot return to the old scene, which is already cleared along with its
  // snapshots.
  result = SceneLoader::LoadText(*this, name + ".json", text);
  if (!result.ok) {
    error = result.error;
    return false;
  }
  scene_->SetName(name);
  showsReplayed_ = false;
  record_.Begin(*this);
  return true;
}

void Engine::ApplyPendingSceneChange() {
  if (!pendingScene_) return;
  // Copied because LoadSceneNow takes a reference and resets pendingScene_ before using the name.
  std::string name = *pendingScene_;
  std::string error;
  if (!LoadSceneNow(name, error)) Log::Error(error);
}

void Engine::RestoreAtNextFrame(std::shared_ptr<const Snapshot> snapshot,
                                std::function<void(bool ok, const std::string& error)> done) {
  pendingRestore_ = std::move(snapshot);
  restoreDone_ = std::move(done);
}

void Engine::ApplyPendingRestore() {
  if (!pendingRestore_) return;
  // Both members are emptied before the restore runs, so a new request made from `done` is kept
  // for the next frame.
  std::shared_ptr<const Snapshot> snapshot = std::move(pendingRestore_);
  auto done = std::move(restoreDone_);
  pendingRestore_.reset();
  restoreDone_ = nullptr;
  std::string error;
  bool ok = Snapshot::Restore(*this, *snapshot, error);
  if (ok) {
    kept_.clear();  // another game now: its past is not this one's
    showsReplayed_ = false;
  }
  if (done) done(ok, error);
}

void Engine::KeepSnapshot(size_t limit) {
  World::Scope inWorld(*world_);
  if (Time::inFrame() || limit == 0 || sideCopy_ || replay_) return;
  KeepSnapshot(Snapshot::Take(*this), limit);
}

// Has no check for a running frame, because the snapshot was already taken earlier. With a limit
// of 3 and three kept, the fourth pushes out the oldest.
void Engine::KeepSnapshot(Snapshot snapshot, size_t limit) {
  if (limit == 0 || sideCopy_ || replay_) return;
  kept_.push_back(std::move(snapshot));
  while (kept_.size() > limit) kept_.pop_front();
}

size_t Engine::keptSnapshotBytes() const {
  size_t bytes = 0;
  for (const Snapshot& snapshot : kept_) bytes += snapshot.Text().size();
  return bytes;
}

bool Engine::TakeBack(std::string& error) {
  World::Scope inWorld(*world_);
  takeBackRequested_ = false;
  if (kept_.empty()) {
    error = "there is no decision to take back";
    return false;
  }
  // Forgotten only once restored, so a failed attempt leaves the snapshot in place.
  if (!Snapshot::Restore(*this, kept_.back(), error)) return false;
  kept_.pop_back();
  return true;
}

void Engine::Frame(float realSeconds) {
  World::Scope inWorld(*world_);
  // The scene change goes first, so a restore asked for in the same frame has the last word.
  ApplyPendingSceneChange();
  ApplyPendingRestore();
  if (takeBackRequested_) {
    std::string error;
    if (!TakeBack(error)) Log::Error("take back: " + error);
  }
  record_.FrameBegins(*this, realSeconds);
  Time::BeginFrame(realSeconds);
  // Declared after inWorld and so destroyed before it: the clock that ends is still this engine's.
  struct FrameEnd {
    ~FrameEnd() { Time::EndFrame(); }
  } frameEnd;  // also when a step's error escapes the frame
  scene_->StartPending();
  scene_->UpdateAll();
  scene_->AdvanceTimers(Time::deltaTime());
  physics_->Step(*scene_, Time::deltaTime());
  scene_->FlushRemovals();
  input_->EndFrame(realSeconds);
  record_.FrameEnded(*this);
  ApplyAudio();
  if (afterFrame_) afterFrame_();
}

void Engine::ApplyAudio() {
  // Skips gathering the sources when the output has no use for them.
  if (!audio_.WantsSources()) return;
  std::vector<const AudioSource*> sources;
  for (AudioSource* source : scene_->FindAll<AudioSource>(true)) sources.push_back(source);
  audio_.Apply(sources);
}

}  // namespace tl
