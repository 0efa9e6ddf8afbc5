#pragma once
// A saved game on disk: one header line - what the file is, its version, a
// checksum of the whole file and a few words for the menu - then the game's
// state (runtime/saved_state.h). Written atomically, so a kill at any moment leaves the old file or the
// new one; a file that cannot be used is set aside whole, never overwritten.

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/snapshot.h"

namespace tl {

class SaveFile {
 public:
  /// Saved games this build writes; it reads every version up to this one.
  /// 1: the whole scene graph, objects named by number (read through a migration).
  /// 2: the game's state alone, keyed by object paths; the checksum covers the whole file.
  /// 3: the same, the dice as base64 and the record's beginning as a patch, which
  ///    builds reading up to 2 cannot read: they refuse it as newer instead of damaged.
  static constexpr int kVersion = 3;

  enum class Problem {
    None,
    Missing,  // no file there
    Damaged,  // cut short, changed or not a saved game
    Newer,    // written by a newer version of the game
  };

  /// The game kept in the data folder as the player goes (the autosave).
  static std::string AutosavePath();

  /// The file's bytes: header line and snapshot text. `about` is shown on the
  /// menu without reading the whole game (leader, game time...).
  static std::string Encode(const Snapshot& snapshot, const nlohmann::ordered_json& about);
  /// Writes them to `path`, atomically. Throws FileError.
  static void Write(const std::string& path, const Snapshot& snapshot, const nlohmann::ordered_json& about);

  /// Reads and checks `bytes`; on a problem `error` says what is wrong.
  static Problem Decode(const std::string& bytes, Snapshot* snapshot, nlohmann::ordered_json& about,
                        std::string& error);
  /// The same for the file at `path`; `snapshot` may be null to read only `about`
  /// (the checksum is checked all the same).
  static Problem Read(const std::string& path, Snapshot* snapshot, nlohmann::ordered_json& about,
                      std::string& error);

  /// Renames the file beside itself ("save.json.damaged-1"), byte for byte,
  /// and returns the new path, or "" when it could not be moved.
  static std::string SetAside(const std::string& path);

 private:
  static Problem DecodeOrThrow(const std::string& bytes, Snapshot* snapshot, nlohmann::ordered_json& about,
                               std::string& error);
};

}  // namespace tl
