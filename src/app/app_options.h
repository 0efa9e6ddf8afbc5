#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tl {

struct AppOptions {
  bool headless = false;     // no window, no sound; frames only when a script asks
  bool help = false;         // print the usage and stop
  std::string assetsFolder;  // read-only game data
  std::string dataFolder;    // writable: the text file's working copy, stored settings
  std::optional<uint64_t> seed;
  std::string script;  // commands to run; "-" is standard input, "" none
  std::string load;    // a saved game to start in, "" none
  /// Saved games named without an option (a desktop opening a .tlsave with
  /// the game): taken up in the window as if dropped on it.
  std::vector<std::string> imports;
  /// Print how long the first frame took to reach the window, then quit.
  bool reportStartup = false;

  /// Reads a command line (`args[0]` is the program). Folders not given get
  /// their defaults. False with the reason in `error` for a bad command line.
  static bool Parse(const std::vector<std::string>& args, AppOptions& options, std::string& error);
  static std::string Usage();
  /// The assets folder of an installed game beside `executable` (its data
  /// folder under the same prefix), else the source tree's the game was built from.
  static std::string DefaultAssetsFolder(const std::string& executable);
};

}  // namespace tl
