/*
 * Turns the program's arguments into an AppOptions, or into one error message. Parse reads the
 * words from left to right, then refuses combinations that cannot go together, and only then fills
 * in the folders that were not given. The default assets folder is looked for from the real place
 * of the program file, and falls back to a path fixed at build time or to the relative folder
 * "assets". No folder is created here: the assets folder must already exist, unless only the help
 * text was asked for.
 */
#include "app/app_options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "runtime/files.h"

// Where an installed game's assets are, from its bin folder (the build knows the install layout).
#ifndef TENLANDS_INSTALLED_ASSETS
#define TENLANDS_INSTALLED_ASSETS "../share/tenlands/assets"
#endif

namespace tl {

namespace fs = std::filesystem;

std::string AppOptions::Usage() {
  return "usage: tenlands [--headless] [--assets DIR] [--data-dir DIR] [--seed N] [--script FILE]\n"
         "                [--load FILE] [--report-startup] [SAVED_GAME.tlsave]\n"
         "  --headless       no window and no sound; with no --script, commands are read from standard "
         "input\n"
         "  --assets DIR     the game's read-only data (default: the installed or source assets folder)\n"
         "  --data-dir DIR   where settings and the working text file are kept (default: " +
         Files::DefaultDataFolder() +
         ")\n"
         "  --seed N         seed the random generator: the same seed and script give the same run\n"
         "  --script FILE    run the console commands of FILE (- for standard input), then exit\n"
         "  --load FILE      start in the saved game FILE (written by the console's save)\n"
         "  --report-startup print the time from start to the first frame shown in the window, then "
         "quit\n"
         "  --help           show this text\n"
         "  SAVED_GAME       take up this saved game in the window, as if dropped on it\n";
}

namespace {

/// The file of the running program. The first argument alone would fail for a game started by
/// its name from the search path, which is how an installed game is started.
std::string RunningProgram(const std::vector<std::string>& args) {
  // The link exists only where /proc does; elsewhere the error code is set instead of an exception
  // thrown, and the first argument has to do.
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.string();
  return args.empty() ? "" : args[0];
}

}  // namespace

std::string AppOptions::DefaultAssetsFolder(const std::string& executable) {
  std::error_code ec;
  // Links are resolved first, so a link to the program from another folder still leads to the real
  // bin folder. With the fallback path above, /usr/bin/tenlands gives /usr/share/tenlands/assets
  // once the ".." is folded away.
  fs::path program = fs::weakly_canonical(fs::path(executable), ec);
  if (!ec && program.has_parent_path()) {
    fs::path installed = (program.parent_path() / TENLANDS_INSTALLED_ASSETS).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed.string();
  }
#ifdef TENLANDS_SOURCE_ASSETS
  return TENLANDS_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
  // Starts from the defaults, so nothing of an earlier parse remains. After a failure the options
  // may be half filled and must not be used.
  options = AppOptions{};
  for (size_t i = 1; i < args.size(); ++i) {
    std::string option = args[i];
    std::string value;
    bool hasValue = false;
    // Both "--seed 5" and "--seed=5".
    if (size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
      // Cut at the first equals sign only, so "--assets=a=b" names the folder "a=b".
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
      hasValue = true;
    }
    // A value written after "=" wins, even an empty one; otherwise the next argument is used up,
    // whatever it looks like: "--script --help" names a script called "--help".
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = option + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    auto noValue = [&]() -> bool {
      if (hasValue) error = option + " takes no value";
      return !hasValue;
    };

    if (option == "--headless") {
      if (!noValue()) return false;
      options.headless = true;
    } else if (option == "--help" || option == "-h") {
      if (!noValue()) return false;
      options.help = true;
    } else if (option == "--report-startup") {
      if (!noValue()) return false;
      options.reportStartup = true;
    } else if (option == "--assets") {
      if (!takeValue()) return false;
      options.assetsFolder = value;
    } else if (option == "--data-dir") {
      if (!takeValue()) return false;
      options.dataFolder = value;
    } else if (option == "--script") {
      if (!takeValue()) return false;
      options.script = value;
    } else if (option == "--load") {
      if (!takeValue()) return false;
      options.load = value;
    } else if (option == "--seed") {
      if (!takeValue()) return false;
      uint64_t seed = 0;
      // The parse stops at the first character that is no digit, so "12x" yields 12 with the end
      // short of the text; comparing the end refuses it.
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
        return false;
      }
      options.seed = seed;
    } else if (option.size() > 7 && option.front() != '-' && option.ends_with(".tlsave")) {
      options.imports.push_back(option);
    } else {
      error = "unknown argument '" + args[i] + "'";
      return false;
    }
    // An empty string in these fields means "not given", so "--load=" would otherwise pass
    // silently as no option at all.
    if ((option == "--assets" || option == "--data-dir" || option == "--script" || option == "--load") &&
        value.empty()) {
      error = option + " needs a non-empty value";
      return false;
    }
  }

  // Tested after the loop, so the order of the arguments makes no difference.
  if (!options.imports.empty() && options.headless) {
    error = "a saved game named alone is taken up in the window; with --headless use --load FILE";
    return false;
  }
  if (options.reportStartup && options.headless) {
    error = "--report-startup times the window's first frame; it cannot go with --headless";
    return false;
  }

  if (options.assetsFolder.empty()) options.assetsFolder = DefaultAssetsFolder(RunningProgram(args));
  std::error_code ec;
  if (!options.help && !fs::is_directory(options.assetsFolder, ec)) {
    error = "no assets folder at " + options.assetsFolder;
    return false;
  }
  if (options.dataFolder.empty()) options.dataFolder = Files::DefaultDataFolder();
  return true;
}

}  // namespace tl
