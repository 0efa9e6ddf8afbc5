/*
 * Finds where the player's exported files go and picks a name there that is not taken. Lookups
 * that find nothing return an empty string, which is what lets Documents fall through from one
 * source to the next. The environment and the user-dirs file are read afresh on each call, so no
 * state is kept between calls.
 */
#include "runtime/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "runtime/files.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset; the user database then answers, and its missing entry or null
// folder gives "".
std::string Home() {
  const char* home = std::getenv("HOME");
  if (home && home[0]) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

std::string ReadIfThere(const std::string& path) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  // Only a plain file: a FIFO or a device there would block or never end.
  if (!fs::is_regular_file(path, ec)) return "";
  try {
    return Files::ReadAll(path);
  } catch (const FileError&) {
    return "";
  }
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

std::string UserFolders::FromUserDirs(const std::string& text, const std::string& key,
                                      const std::string& home) {
  std::istringstream lines(text);
  std::string line, found;
  while (std::getline(lines, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Comparing the "=" as well keeps a longer key with the same beginning from matching.
    if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(start + key.size() + 1);
    size_t end = value.find_last_not_of(" \t\r");
    value = end == std::string::npos ? "" : value.substr(0, end + 1);
    // The size test stops a lone quote from passing as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // The rules allow only "$HOME/..." or an absolute path; the last line setting the key wins.
    if (value == "$HOME")
      found = home;
    else if (value.rfind("$HOME/", 0) == 0)
      found = home.empty() ? "" : Files::Join(home, value.substr(6));
    else if (!value.empty() && value.front() == '/')
      found = value;
  }
  return found;
}

std::string UserFolders::Documents() {
  const std::string home = Home();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as if unset.
  std::string configFolder = config && config[0] == '/' ? config : home.empty() ? "" : home + "/.config";
  if (!configFolder.empty()) {
    std::string named =
        FromUserDirs(ReadIfThere(configFolder + "/user-dirs.dirs"), "XDG_DOCUMENTS_DIR", home);
    if (!named.empty()) return named;
  }
  if (const char* variable = std::getenv("XDG_DOCUMENTS_DIR"); variable && variable[0] == '/')
    return variable;
  if (IsFolder(home + "/Documents")) return home + "/Documents";
  return home;
}

std::string UserFolders::FreeName(const std::string& folder, const std::string& name, int tries) {
  fs::path file(name);
  const std::string stem = file.stem().string(), extension = file.extension().string();
  for (int n = 1; n <= tries; ++n) {
    // The plain name is try 1, so "game.json" is followed by "game-2.json"; "a.tar.gz" becomes
    // "a.tar-2.gz", since only the last extension is split off.
    std::string candidate = Files::Join(folder, n == 1 ? name : stem + "-" + std::to_string(n) + extension);
    std::error_code ec;
    // A dangling link is taken too: writing there would go wherever it points.
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return "";
}

}  // namespace tl
