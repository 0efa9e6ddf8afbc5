#pragma once
// The game's saved games: what the menu shows of one, and saving and
// loading a whole engine's state through a file.

#include <nlohmann/json.hpp>
#include <string>

namespace tl {

class Engine;
class Snapshot;

class SavedGames {
 public:
  /// What the menu shows without loading: leader and party names, the scene
  /// and its game time, and whether the game has ended (won or lost).
  static nlohmann::ordered_json About(const Engine& engine);
  /// Is a game on in `engine` (not a menu, the story or the loading screen)?
  static bool InGame(const Engine& engine);
  /// Has the game in `engine` ended? An ended game is not offered to continue.
  static bool Ended(const Engine& engine);

  /// Writes the engine's exact state to `path`. False with `error` on failure.
  static bool Save(const Engine& engine, const std::string& path, std::string& error);
  /// Replaces the engine's state by the saved game at `path`; on failure the
  /// engine is as it was and `error` says why.
  static bool Load(Engine& engine, const std::string& path, std::string& error);
  /// Replaces the engine's state by `snapshot` of a game (a saved game read, a
  /// replay's end), as Load does.
  static bool TakeUp(Engine& engine, const Snapshot& snapshot, std::string& error);
  /// The saved game at `path`, checked; throws std::runtime_error saying why it cannot be read.
  static Snapshot Read(const std::string& path);
};

}  // namespace tl
