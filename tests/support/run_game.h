#pragma once
// The game binary run headless on a script, as outside scripts run it, for
// tests of what only a whole run shows: the command line, the data folder
// on disk, a second copy.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "temp_folder.h"

namespace tl::test {

struct GameRun {
  int status = -1;  // the exit status, or -1 when the game did not exit on its own
  std::string output;
  std::string errors;  // what it wrote to standard error
};

/// Runs the game on `script` (written to `temp`/script.tl) with the data
/// folder `dataFolder` and `extra` arguments, each written in single quotes
/// so bytes pass as they are.
inline GameRun RunGame(const TempFolder& temp, const std::string& dataFolder, const std::string& script,
                       const std::string& extra = "") {
  const std::string scriptFile = temp / "script.tl";
  WriteFile(scriptFile, script);
  const std::string command = std::string("'") + TENLANDS_BINARY + "' --headless --seed 1 --assets '" +
                              TENLANDS_SOURCE_ASSETS + "' --data-dir '" + dataFolder + "' --script '" +
                              scriptFile + "' " + extra + " 2>'" + (temp / "errors.txt") + "'";
  GameRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.errors = ReadFile(temp / "errors.txt");
  return run;
}

}  // namespace tl::test
