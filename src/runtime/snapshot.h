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

class Snapshot {
 public:
  /// Everything that exists in `engine` now. Call it between frames.
  static Snapshot Take(const Engine& engine);
  /// Replaces every object in `engine` (survivors too) by the snapshot's, and
  /// sets the clock, game speed and random generator as they were. On failure
  /// nothing is changed and `error` says why.
  static bool Restore(Engine& engine, const Snapshot& snapshot, std::string& error);

  /// The snapshot as compact JSON text, and back. FromText checks only that
  /// the text is a snapshot document; Restore finds what does not fit.
  const std::string& Text() const { return text_; }
  static bool FromText(const std::string& text, Snapshot& out, std::string& error);

  /// The name of the scene it was taken in ("Sandbox").
  std::string sceneName() const;
  /// Game seconds since that scene was loaded.
  float gameTime() const;

  /// The snapshot as a JSON document (read from the text on first use).
  const nlohmann::ordered_json& document() const;

 private:
  std::string text_;
  mutable std::shared_ptr<const nlohmann::ordered_json> parsed_;
};

/// One line per declared field of every object, and per object its name, shown
/// flag and place, in scene order ("#12 TaxChest TaxManager.timer 3.5"), plus
/// the clock and the random generator: what two runs of a game compare.
std::vector<std::string> DescribeState(const Engine& engine);
/// A hash of those lines.
uint64_t StateHash(const std::vector<std::string>& lines);

}  // namespace tl
