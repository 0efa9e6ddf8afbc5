#pragma once
// The exact state of a running game: a scene file with today's values (read
// by the one scene loader) plus what a scene file cannot say - the clock and
// game speed, the random generator, the physics bodies' motion and contacts,
// pending timers and which components have started. Taking one and restoring
// it later, in this engine or another, goes on exactly as if nothing stopped.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tl {

class Engine;
class GameObject;

/// What a restore made in an engine that is put back to one moment again and
/// again (a game copy run ahead): a later restore into the same engine, of a
/// snapshot with the same objects, writes the saved values into them rather
/// than making every object anew.
class RestoredObjects {
 public:
  /// True when the last restore wrote into the objects it found.
  bool reused() const { return reused_; }

 private:
  friend class Snapshot;
  std::vector<std::weak_ptr<GameObject>> made_;
  std::vector<size_t> components_;  // each object's component count once restored
  bool reused_ = false;
};

class Snapshot {
 public:
  /// An empty snapshot, to be filled by Take or FromText.
  Snapshot();
  /// Everything that exists in `engine` now. Call it between frames.
  static Snapshot Take(const Engine& engine);
  /// The game's state alone, keyed by object paths, component types and field
  /// names, without the screen: what a saved game on disk holds. Restoring it
  /// builds today's scene and puts the state into it.
  static Snapshot TakeState(const Engine& engine);
  /// The same without the game's record (runtime/game_record.h): the state a
  /// replay compares and patches.
  static Snapshot TakeStateAlone(const Engine& engine);
  /// Whether this snapshot holds the state alone rather than every object.
  bool isState() const;
  /// Replaces every object in `engine` (survivors too) by the snapshot's, and
  /// sets the clock, game speed and random generator as they were. On failure
  /// nothing is changed and `error` says why.
  static bool Restore(Engine& engine, const Snapshot& snapshot, std::string& error);
  /// The same, into objects a restore made earlier in this engine where the
  /// snapshot holds the same objects and nothing has been left that cannot be
  /// put back (a finished one-off timer, a component started since); the
  /// whole restore otherwise. `restored` is kept by the caller with the engine.
  static bool Restore(Engine& engine, const Snapshot& snapshot, std::string& error,
                      RestoredObjects& restored);

  /// The snapshot as compact JSON text, and back. FromText checks only that
  /// the text is a snapshot document; Restore finds what does not fit.
  const std::string& Text() const;
  static bool FromText(const std::string& text, Snapshot& out, std::string& error);

  /// The name of the scene it was taken in ("Sandbox").
  std::string sceneName() const;
  /// Game seconds since that scene was loaded.
  double gameTime() const;

  /// The snapshot as a JSON document (read from the text on first use, or
  /// taken from ReadAhead's reading, waiting for it if need be).
  const nlohmann::ordered_json& document() const;
  /// Starts reading the text into its document beside the frame, on a thread
  /// of its own (at once where the platform has no threads), so that a restore
  /// soon after does not hold a frame for it. Copies share that reading.
  void ReadAhead() const;
  /// Whether document() answers now, without reading or waiting.
  bool isRead() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

/// One line per declared field of every object, and per object its name, shown
/// flag and place, in scene order ("#12 TaxChest TaxManager.timer 3.5"), plus
/// the clock and the random generator: what two runs of a game compare.
std::vector<std::string> DescribeState(const Engine& engine);
/// The same, leaving out the labels, pictures and buttons of objects hidden
/// now: what a game taken up from a file must match (a file keeps the game's
/// state and what the screen shows, not the words left in closed panels).
std::vector<std::string> DescribeSeenState(const Engine& engine);
/// One of the two.
std::vector<std::string> DescribeState(const Engine& engine, bool seenOnly);
/// A hash of those lines.
uint64_t StateHash(const std::vector<std::string>& lines);

}  // namespace tl
