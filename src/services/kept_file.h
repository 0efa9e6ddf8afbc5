#pragma once
// A small file of the data folder that outlives games (best scores,
// achievements). Reading never stops the game: a missing file reads as none,
// a damaged one is set aside under a new name, and a failed write is logged.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tl {

class KeptFile {
 public:
  /// The full path of `fileName` in the data folder.
  static std::string PathOf(const std::string& fileName);
  /// The file's text; none when it is missing or cannot be read (logged).
  static std::optional<std::string> Read(const std::string& fileName);
  /// The file read as JSON; none when it is missing or cannot be read, and a
  /// text that is no JSON is set aside first.
  static std::optional<nlohmann::ordered_json> ReadJson(const std::string& fileName);
  /// Moves a damaged file out of the way, logging `why` and where it went.
  static void SetAside(const std::string& fileName, const std::string& why);
  /// Replaces the file's text atomically; false, logged, when the write fails.
  static bool Write(const std::string& fileName, const std::string& text);
};

}  // namespace tl
