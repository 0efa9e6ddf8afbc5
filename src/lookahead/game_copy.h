#pragma once
// A second game on the side, put at a moment of the live one from its
// snapshot and run ahead headless in an engine and world of its own, so
// nothing it does (an ending, a notice, a sound) reaches the live game. It is
// kept from one run to the next: once its objects exist, putting it at a new
// moment writes the saved values into them, which costs a fraction of making
// every object again.

#include <functional>
#include <memory>
#include <string>

#include "runtime/audio_output.h"
#include "runtime/snapshot.h"

namespace tl {

class Engine;

class GameCopy {
 public:
  GameCopy();
  ~GameCopy();
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  /// Puts the copy at `moment`, with the same dice. False with the reason when
  /// the snapshot cannot be restored (the copy is then not to be run).
  bool Reset(const Snapshot& moment, std::string& error);
  /// Runs `step` on the copy, with the copy's world current meanwhile.
  void Run(const std::function<void(Engine& copy)>& step);
  /// Whether the last Reset wrote into the objects the copy already had.
  bool reused() const { return restored_.reused(); }

 private:
  SilentAudioOutput audio_;
  std::unique_ptr<Engine> engine_;
  RestoredObjects restored_;
};

}  // namespace tl
