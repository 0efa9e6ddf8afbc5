#pragma once
// Watching a replay in the game screen: a game asked for (the end panel's
// "Watch replay", the menu's for the saved game) is replayed in an engine of
// its own at the pace the viewer's panel picks, several recorded frames to a
// drawn one at 16x, and its picture is shown under that panel, which is laid
// over the live scene. Input reaches only the live scene, where the panel
// covers everything, so nothing of the replay can be touched.

#include <memory>
#include <string>

#include "runtime/draw_list.h"

namespace tl {

class Engine;
class GameObject;
class GameReplay;
class ReplayViewer;
class Snapshot;

class ReplayWatch {
 public:
  explicit ReplayWatch(Engine& live);
  ~ReplayWatch();
  ReplayWatch(const ReplayWatch&) = delete;
  ReplayWatch& operator=(const ReplayWatch&) = delete;

  /// After each live frame of `realSeconds`: begins a replay asked for,
  /// plays the one on at the viewer's pace, ends it when the viewer leaves.
  void AfterFrame(double realSeconds);
  bool watching() const { return replay_ != nullptr; }
  /// The replay's picture with the viewer's panel over it.
  DrawList Picture() const;

  /// The most recorded frames played for one drawn frame, so a long still stretch cannot hold the screen.
  static constexpr int kMostFramesADrawnFrame = 64;

 private:
  void Begin(const Snapshot& saved);
  void End();
  void Play(double realSeconds);
  void ShowOnPanel();

  Engine& live_;
  std::unique_ptr<GameReplay> replay_;
  std::weak_ptr<GameObject> panel_;
  ReplayViewer* viewer_ = nullptr;
  float endTime_ = 0;
  double owed_ = 0;  // recorded seconds the viewer's pace owes the replay
};

}  // namespace tl
