#pragma once
// A saved game played again from its own beginning, in an engine and world of
// its own: the scene loaded anew with the dice, speed and new-game choices it
// began with, then every recorded frame at its recorded real time, and each
// act of the player's put in at the frame it came (runtime/game_record.h).
// Nothing it does reaches the live game or the player's data folder: it has
// no saved games, settings writer or achievements of its own to write.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/audio_output.h"
#include "runtime/game_record.h"
#include "runtime/snapshot.h"

namespace tl {

class Engine;
class GameObject;

class GameReplay {
 public:
  GameReplay();
  ~GameReplay();
  GameReplay(const GameReplay&) = delete;
  GameReplay& operator=(const GameReplay&) = delete;

  /// Begins the game of the saved game `saved` anew. False with the reason
  /// when it holds no record of its beginning or the beginning cannot be made.
  bool Open(const Snapshot& saved, std::string& error);
  /// Plays up to `frames` more recorded frames. False with the reason when the
  /// game went another way than the record (a record of another version).
  bool Step(uint64_t frames, std::string& error);
  /// Plays every frame that is left.
  bool PlayToEnd(std::string& error);

  bool finished() const {
    return opened_ && played_ == record_.frameCount() && nextAct_ == record_.acts().size();
  }
  uint64_t played() const { return played_; }
  /// The real time of the next recorded frame (0 when none is left).
  float nextFrameSeconds() const;
  uint64_t total() const { return record_.frameCount(); }
  /// How many of the player's acts have been put in so far.
  size_t actsPlayed() const { return nextAct_; }

  Engine& engine() { return *engine_; }
  /// The replayed game as it stands, with the saved game's record, to be taken up.
  Snapshot Result() const;

 private:
  bool PutIn(const GameRecord::Act& act, std::string& error);
  bool ActsBetweenFrames(std::string& error);
  bool TakeHold(const GameRecord::Hold& hold, std::string& error);
  bool HoldForNextFrame();
  void HeldFrameRan();

  SilentAudioOutput audio_;
  std::unique_ptr<Engine> engine_;
  RestoredObjects restored_;
  GameRecord record_;
  bool opened_ = false;
  uint64_t played_ = 0;
  size_t run_ = 0;      // the run of frames being played
  uint64_t inRun_ = 0;  // frames of it played
  size_t nextAct_ = 0;
  // The press the next frames are held through, and how far into it they are.
  const GameRecord::Hold* hold_ = nullptr;
  std::weak_ptr<GameObject> holdShape_;
  size_t holdAt_ = 0;          // its position being held
  uint64_t holdAtFrames_ = 0;  // frames held there so far
  bool holdStarted_ = false;   // a frame of it ran
};

}  // namespace tl
