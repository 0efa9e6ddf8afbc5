#pragma once
// The localized text store: the text of a key in the current language, read
// from the text file's working copy, which every lookup first refreshes from
// the copy in the app package. Also the authoring operations that edit the
// package copy on the machines where the texts are written.

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/type_builder.h"
#include "runtime/value.h"
#include "services/language/device_language.h"

namespace tl {

struct AssetResponse;
class LanguageConfiguration;
class LanguageCache;

/// The text file is not valid JSON, or not shaped so that an edit can apply;
/// the message names the file and the place.
class LanguageDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Language {
 public:
  static constexpr const char* kTypeName = "Language";
  static void Describe(TypeBuilder<Language>& t);

  /// The text file's name, in both the assets and the data folder.
  static inline const std::string jsonFileName = "language_data.json";

  /// The text of `key` in the current language; no text when the language or
  /// the key is absent or the value is null; "" for a nested object.
  /// Throws FileError when there is no readable working copy and
  /// LanguageDataError when it is not valid JSON.
  static OptText LoadJson(const std::string& key);
  /// The text of `childKey` inside the nested object `key`; no text when `key`
  /// holds a plain text or any member is absent. Throws as LoadJson.
  static OptText LoadJson(const std::string& key, const std::string& childKey);
  /// True when LoadJson(key) would give a non-empty text. Throws as LoadJson.
  static bool HasValue(const std::string& key);

  /// A count that moves whenever what a look-up answers may have changed: the
  /// language switched, the file edited or loaded again, our own edits. Until
  /// it moves, a text built from look-ups can be kept instead of built again.
  /// It checks the files as a look-up would, and throws as LoadJson does.
  static uint64_t Revision();

  /// The current language's name, "" until one is stored.
  static std::string GetLanguage();
  /// Stores the current language unchecked; a name the file lacks makes every
  /// later lookup give no text.
  static void SetLanguage(const std::string& lang);

  static std::vector<DeviceLanguage> GetActiveLanguagesList();
  static void SetActiveLanguagesList(std::vector<DeviceLanguage> activeLanguagesList);

  // Authoring: these read and rewrite the assets folder's copy directly, with
  // no refresh, and throw FileError / LanguageDataError.

  /// Every key of the active languages once, in the order first met.
  static std::vector<std::string> GetAllKeys();
  static OptText GetKeyValue(DeviceLanguage systemLanguage, const std::string& key);
  /// Sets one text, keeping an existing key in place and appending a new key
  /// (or a new language) last; rewrites the file in the compact form.
  static void Add(DeviceLanguage systemLanguage, const std::string& key, const std::string& value);
  /// Removes one text if present; rewrites the file in the compact form either way.
  static void Remove(DeviceLanguage systemLanguage, const std::string& key);
  /// Replaces the file by an empty top object.
  static void ClearLanguageData();

  /// How long after a file's last change a lookup also compares its contents,
  /// because a rewrite within one file-clock tick can leave its stamp as it was.
  /// Zero or less leaves it to the stamps alone.
  static constexpr std::chrono::milliseconds kDefaultRecentWindow{2000};
  static void SetRecentWindow(std::chrono::nanoseconds window);
  /// Inside frames the files are looked at once per this much wall time, not
  /// on every frame: an edit made outside the game shows within it, while a
  /// language change or an edit through Add/Remove/ClearLanguageData shows at
  /// the next lookup. Lookups between frames always look. Zero: every frame.
  static constexpr std::chrono::milliseconds kDefaultOutsideCheckInterval{250};
  static void SetOutsideCheckInterval(std::chrono::nanoseconds interval);
  /// Drops what the last refresh remembered, so the next lookup does a full one.
  static void ForgetRefresh();

 private:
  friend class LanguageConfiguration;  // replaces the offered languages directly
  friend class LanguageCache;          // refreshes through Request

  static inline const std::string settingsKey = "lang";
  static inline std::vector<DeviceLanguage> _activeLanguagesList;

  /// Copies `file` from the assets folder over the data folder's copy. A failed
  /// fetch changes nothing and raises nothing. A failed write (a full disk, a
  /// read-only folder) raises nothing either: it is told to WriteTrouble and
  /// `written` is false, so the caller answers from the fetched bytes. Gives
  /// the fetch's outcome so a caller can remember what was written.
  static AssetResponse Request(const std::string& file, bool& written);
};

}  // namespace tl
