#pragma once
// The desktop user's own folders, found as the XDG user-dirs rules say, for
// files the player keeps outside the game's data folder (exported games).

#include <string>

namespace tl {

class UserFolders {
 public:
  /// The documents folder: XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs
  /// (else ~/.config/user-dirs.dirs), else that variable in the environment,
  /// else ~/Documents when it exists, else the home folder. "" without a home.
  static std::string Documents();

  /// The value a user-dirs.dirs text gives `key` (XDG_DOCUMENTS_DIR), with
  /// "$HOME" expanded to `home`; "" when the text does not set it or sets a
  /// relative path, which the rules say to ignore.
  static std::string FromUserDirs(const std::string& text, const std::string& key, const std::string& home);

  /// `name` in `folder` if no file has it yet, else the first free of
  /// "stem-2.ext", "stem-3.ext"... (at most `tries` looked at); "" when none is free.
  static std::string FreeName(const std::string& folder, const std::string& name, int tries = 999);
};

}  // namespace tl
