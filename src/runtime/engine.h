#pragma once
// Runs frames in their fixed order and owns what lives for the whole run:
// the objects, physics, pointer input, the app's scene list and scene changes,
// and the world (clock, dice, single instances, broadcasts, notices) that code
// reaches through World::Current() while this engine runs.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/game_record.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "runtime/widgets/text_sizing.h"
#include "runtime/world.h"

namespace tl {

class AudioOutput;
class GameFiles;
class Physics;
class Input;
class Snapshot;

class Engine {
 public:
  /// The first engine made while no engine's world is current (the game
  /// being played) makes its world current, taking what was set up before
  /// it; any other (a copy of the game) runs in its world only while it works.
  explicit Engine(AudioOutput& audio);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Everything of this game that code reaches without an object in hand;
  /// reading a game (a snapshot of a const engine) runs in its world too.
  World& world() const { return *world_; }

  Scene& scene() { return *scene_; }
  const Scene& scene() const { return *scene_; }
  Physics& physics() { return *physics_; }
  const Physics& physics() const { return *physics_; }
  Input& input() { return *input_; }
  const Input& input() const { return *input_; }
  AudioOutput& audio() { return audio_; }

  /// How much larger than designed the widgets' text is drawn (the player's
  /// text size setting); it lasts across scene changes. Text grows only as far
  /// as its own box allows, so 1 draws every text exactly as designed.
  float textScale() const { return textSizing_.step; }
  void SetTextScale(float scale) { SetTextSizing({scale, textSizing_.least}); }
  /// The smallest text this screen shows readably, in reference pixels (the
  /// app works it out from the screen's size); 0 where any size reads.
  void SetLeastText(float pixels) { SetTextSizing({textSizing_.step, pixels}); }
  /// Both together: how every widget's text is sized (see TextSizing).
  const TextSizing& textSizing() const { return textSizing_; }

  /// The app's scenes in order (reloading by position uses it; the first opens first).
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }

  /// A scene change that takes effect at the start of the next frame.
  void LoadScene(const std::string& name);
  void LoadScene(int index);
  /// Completes a scene change at once. On error nothing of the new scene is
  /// left and the message says why (file, place in it, reason).
  bool LoadSceneNow(const std::string& name, std::string& error);
  /// Drops a scene change asked for but not yet done (a saved game replaced the scene).
  void CancelSceneChange() { pendingScene_.reset(); }
  /// Replaces everything by `snapshot` at the start of the next frame, like a
  /// scene change: a button of the scene being replaced may ask for it. `done`
  /// hears whether it worked (on failure nothing changed) and why not.
  void RestoreAtNextFrame(std::shared_ptr<const Snapshot> snapshot,
                          std::function<void(bool ok, const std::string& error)> done);

  /// The record a replay plays again; only the game being played keeps one.
  /// Reading the game (a saved game written) may settle it, so it is reached from a const engine.
  GameRecord& record() const { return record_; }

  /// An engine running a copy of the game on the side (a forecast): it keeps
  /// no snapshots to take back to, and nothing in it forecasts in turn.
  void MarkSideCopy() { sideCopy_ = true; }
  bool isSideCopy() const { return sideCopy_; }

  /// An engine replaying a saved game: it runs the whole game, screen and
  /// all, but writes nothing of the player's (best scores, achievements,
  /// settings, saved games), and keeps no snapshots to take back to.
  void MarkReplay() { replay_ = true; }
  bool isReplay() const { return replay_; }
  /// Asks the app to show the replay of `saved` (a game's saved state) over
  /// this scene, after the frame; the app takes the request.
  void RequestWatch(std::shared_ptr<const Snapshot> saved) { watchRequest_ = std::move(saved); }
  std::shared_ptr<const Snapshot> TakeWatchRequest() { return std::move(watchRequest_); }

  /// The game on now is a replay's end, taken up to be looked at: like a
  /// replay it writes nothing of the player's, until a scene or a saved game
  /// replaces it.
  void ShowReplayed(bool on) { showsReplayed_ = on; }
  /// Whether what this game earns reaches the player's data folder: only the game being played.
  bool writesPlayerData() const { return !sideCopy_ && !replay_ && !showsReplayed_; }
  /// The game the player plays: the first engine made (it took the app's
  /// world), showing no replay. Only it earns achievements; a forecast, a
  /// take-back's copy or a replay is another engine and never does.
  bool isPlayersGame() const { return players_ && writesPlayerData(); }

  /// Keeps a snapshot of the game as it is now, to be taken back to later;
  /// only the newest `limit` are kept. Between frames only (a frame half
  /// walked is no state to go back to); a call inside a frame keeps nothing.
  void KeepSnapshot(size_t limit);
  /// Keeps `snapshot`, taken earlier between frames (a bar's drag keeps the moment it began).
  void KeepSnapshot(Snapshot snapshot, size_t limit);
  /// Snapshots kept and not yet taken back, and the bytes their text takes.
  size_t keptSnapshots() const { return kept_.size(); }
  size_t keptSnapshotBytes() const;
  /// Returns the game to the newest kept snapshot at once, clock and random
  /// generator included, and forgets that snapshot. False with the reason when
  /// none is kept or it cannot be restored (nothing changes then).
  bool TakeBack(std::string& error);
  /// Forgets every kept snapshot: a loaded game's past is not the one before it.
  void ForgetKeptSnapshots() { kept_.clear(); }
  /// A take-back at the start of the next frame, for a button of the scene
  /// that the take-back replaces.
  void RequestTakeBack() { takeBackRequested_ = true; }

  /// One frame of `realSeconds` elapsed real time.
  void Frame(float realSeconds);
  /// Something of the app's to run after every frame, and just before a scene
  /// change replaces the scene (the autosave); none by default.
  void SetAfterFrame(std::function<void()> step) { afterFrame_ = std::move(step); }
  void SetBeforeSceneChange(std::function<void()> step) { beforeSceneChange_ = std::move(step); }

  /// The app's answer to the Export and Import buttons; null (the buttons do
  /// nothing) in a test without it and in a copy of the game.
  GameFiles* gameFiles() const { return gameFiles_; }
  void SetGameFiles(GameFiles* files) { gameFiles_ = files; }

 private:
  /// A change tells the scene's widgets to fit the screen again.
  void SetTextSizing(const TextSizing& sizing);
  void ApplyPendingSceneChange();
  void ApplyPendingRestore();
  void ApplyAudio();

  bool firstEngine_;              // made while no engine's world was current: the game being played
  std::unique_ptr<World> world_;  // first: the objects' hooks reach it to the end
  AudioOutput& audio_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Input> input_;
  std::vector<std::string> sceneList_;
  TextSizing textSizing_;
  bool players_ = false;
  std::optional<std::string> pendingScene_;
  std::deque<Snapshot> kept_;  // oldest first
  bool takeBackRequested_ = false;
  bool sideCopy_ = false;
  bool replay_ = false;
  bool showsReplayed_ = false;
  std::shared_ptr<const Snapshot> watchRequest_;
  mutable GameRecord record_;
  std::function<void()> afterFrame_;
  std::function<void()> beforeSceneChange_;
  GameFiles* gameFiles_ = nullptr;
  std::shared_ptr<const Snapshot> pendingRestore_;
  std::function<void(bool, const std::string&)> restoreDone_;
};

}  // namespace tl
