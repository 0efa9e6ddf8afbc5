#pragma once
// Keeps the game in the data folder as the player goes: when the game is
// paused, when the app goes to the background or is asked to quit, when the
// game is left for the menu, and every 30 seconds of play. A phone may end a
// backgrounded app without a word, so the last of these is what Continue
// offers. The frame only takes the snapshot; the disk is written beside it.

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
  /// Waits until what was saved is on the disk.
  void Flush();

  const std::string& path() const { return path_; }

 private:
  /// Is a game on that Continue could take up? Not in the menus, and not once it has ended.
  bool GameOn() const;
  /// Hands the file's bytes to the writer; a newer save replaces one not yet written.
  void Write(std::string bytes);
  void WriteLoop();
  void ReportWriteError();

  Engine& engine_;
  std::string path_;
  double played_ = 0;
  bool wasRunning_ = false;
  bool endedSaved_ = false;  // the ended game was written once, so the menu stops offering it

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;  // bytes waiting for the disk
  bool writing_ = false;
  bool stopping_ = false;
  std::string writeError_;  // from the writer, reported on the frame thread
  std::thread writer_;
};

}  // namespace tl
