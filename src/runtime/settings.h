#pragma once
// Stored settings: a small persistent store of texts and 32-bit integers,
// kept in memory and written through to one file in the data folder.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "runtime/world.h"

namespace tl {

/// A console value that is neither a JSON string nor a 32-bit integer.
class SettingsValueError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class Settings {
 public:
  using Stored = std::variant<std::string, int32_t>;

  static constexpr const char* kFileName = "settings.json";

  /// Loads the store of `dataFolder` and writes through to it from now on.
  /// A store that cannot be read or parsed is set aside as "settings.json.damaged-N"
  /// and logged; the game goes on with an empty store. Something other than a
  /// file under the store's name (a folder, a device) is left alone and the
  /// store kept in memory only, as it is before the first Open.
  static void Open(const std::string& dataFolder);
  /// Forgets every value and stops writing to disk (tests).
  static void Reset();
  /// The file written to, or "" while memory-only.
  static const std::string& path();

  /// The stored text, or `fallback` when absent or stored as an integer.
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  /// The stored integer, or `fallback` when absent or stored as a text.
  static int32_t GetInt(const std::string& key, int32_t fallback = 0);
  static bool Has(const std::string& key);
  static std::optional<Stored> Get(const std::string& key);

  /// Each write is on disk before it returns. A failed write (a full disk) keeps
  /// the new value in memory all the same, tells WriteTrouble, and SaveIfDue
  /// tries again later; nothing is thrown.
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int32_t value);
  /// The whole store as its file holds it.
  static std::string AllAsText();
  /// From now on the current world (a replay's) has a store of its own, read
  /// from `storeText` (the settings its game began with; the player's own
  /// where it is not a store), which it reads and writes in memory only: the
  /// player's settings are not a replay's.
  static void KeepFromThisWorld(const std::string& storeText);

  /// True while the file lacks values held in memory (its last write failed).
  static bool unsaved();
  /// Writes the store again if its last write failed and the retry time has come
  /// (the app calls it after each frame).
  static void SaveIfDue();

  /// The value as the console prints it: null, a JSON string or digits.
  static std::string GetJson(const std::string& key);
  /// Stores a console value given as JSON: a string or a 32-bit integer.
  /// Throws SettingsValueError for anything else.
  static void SetFromJson(const std::string& key, const std::string& jsonValue);

 private:
  static void Put(const std::string& key, Stored value);
  struct OwnStore;
  static inline WorldValue<std::shared_ptr<OwnStore>> own_;
};

}  // namespace tl
