#pragma once
// Keeps the game in the data folder as the player goes: when the game is
// paused, when the app goes to the background or is asked to quit, when the
// game is left for the menu, every 30 seconds of play, and soon after a new
// game begins and after each decision the log records (a kill then loses no
// won battle). A phone may end a backgrounded app without a word, so the
// last of these is what Continue offers. The frame only takes the snapshot;
// the disk is written beside it, the last few saves kept (AutosaveRing).

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tl {

class Engine;

class Autosave {
 public:
  /// Seconds of play (real time, the game running) between two saves.
  static constexpr double kInterval = 30;
  /// Real seconds at least between two saves asked for by decisions or a new
  /// game, so a run of quick decisions costs one snapshot, not one a frame.
  static constexpr double kSoonest = 4;

  /// Saves `engine`'s game into `path` (the data folder's autosave by default),
  /// after its frames and before a scene change leaves the game.
  explicit Autosave(Engine& engine, std::string path = {});
  /// Finishes the last write first.
  ~Autosave();
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  /// After every frame (the engine calls it): saves when the game has just
  /// been paused or when the interval of play has passed since the last save.
  void AfterFrame();
  /// Saves now (the app goes to the background or quits) if a game is on.
  void Save();
  /// Saves once kSoonest has passed since the last save (at once if it has):
  /// something worth keeping happened (a game was taken up from a file).
  void SaveSoon() { soon_ = true; }
  /// Waits until what was saved is on the disk.
  void Flush();

  const std::string& path() const { return path_; }

 private:
  /// Is a game on that Continue could take up? Not in the menus, and not once it has ended.
  bool GameOn() const;
  /// Has the decision log gained, lost or changed its newest entry since the last look?
  bool DecisionsChanged();
  /// Hands the file's bytes to the writer; a newer save replaces one not yet written.
  void Write(std::string bytes);
  void WriteLoop();
  void ReportWriteError();

  Engine& engine_;
  std::string path_;
  double played_ = 0;
  double sinceSave_ = kSoonest;    // real seconds in the game since the last save
  bool soon_ = false;              // a save is due once kSoonest has passed
  bool inGame_ = false;            // the last frame was in a game: a change means a game began
  size_t decisionsSeen_ = 0;       // the log's length at the last look...
  float newestDecisionTime_ = -1;  // ...and its newest entry's game time
  bool wasRunning_ = false;
  bool endedSaved_ = false;  // the ended game was written once, so the menu stops offering it

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;  // bytes waiting for the disk
  std::string writeWarning_;            // an older save the writer could not keep
  bool writing_ = false;
  bool stopping_ = false;
  std::string writeError_;  // from the writer, reported on the frame thread
  std::thread writer_;
};

}  // namespace tl
