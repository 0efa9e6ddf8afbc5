// Files that are not what the game expects, met through the command line: a
// name that is not valid UTF-8 is still a name of a file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "../support/temp_folder.h"

namespace tl {
namespace {

struct Outcome {
  int status = -1;  // the exit status, or -1 when the game did not exit on its own
  std::string output;
};

/// Runs the game headless on `script`, with `extra` arguments (one word each,
/// written in single quotes, so bytes pass as they are).
Outcome RunGame(const test::TempFolder& temp, const std::string& script, const std::string& extra) {
  test::WriteFile(temp / "script.tl", script);
  std::string command = std::string("'") + TENLANDS_BINARY + "' --headless --assets '" +
                        TENLANDS_SOURCE_ASSETS + "' --data-dir '" + (temp / "data") + "' --script '" +
                        (temp / "script.tl") + "' " + extra + " 2>/dev/null";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    outcome.output.append(buffer, got);
  int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

TEST(CommandLineLoad, AFileNamedInBytesThatAreNotUtf8LoadsOrIsRefusedWithALine) {
  test::TempFolder temp;
  const std::string saved = temp / "game-\xff\xfe.tlsave";
  ASSERT_EQ(RunGame(temp, "scene Loading\nrun 0.5\nsave " + saved + "\n", "").status, 0);

  Outcome loaded = RunGame(temp, "get Time.time\n", "--load '" + saved + "'");
  EXPECT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_EQ(loaded.output, "0.5\n");

  test::WriteFile(saved, "not a saved game\n");
  Outcome refused = RunGame(temp, "get Time.time\n", "--load '" + saved + "'");
  EXPECT_EQ(refused.status, 1) << "a refused file is an error line, not an abort: " << refused.output;
  EXPECT_EQ(refused.output.rfind("error: load ", 0), 0u) << refused.output;
  EXPECT_NE(refused.output.find("\n0\n"), std::string::npos) << "the script goes on: " << refused.output;
}

}  // namespace
}  // namespace tl
