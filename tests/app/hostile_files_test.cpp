// Files that are not what the game expects, met through the command line: a
// name that is not valid UTF-8 is still a name of a file.

#include <gtest/gtest.h>

#include <string>

#include "../support/run_game.h"

namespace tl {
namespace {

TEST(CommandLineLoad, AFileNamedInBytesThatAreNotUtf8LoadsOrIsRefusedWithALine) {
  test::TempFolder temp;
  const std::string data = temp / "data";
  const std::string saved = temp / "game-\xff\xfe.tlsave";
  ASSERT_EQ(test::RunGame(temp, data, "scene Loading\nrun 0.5\nsave " + saved + "\n").status, 0);

  test::GameRun loaded = test::RunGame(temp, data, "get Time.time\n", "--load '" + saved + "'");
  EXPECT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_EQ(loaded.output, "0.5\n");

  test::WriteFile(saved, "not a saved game\n");
  test::GameRun refused = test::RunGame(temp, data, "get Time.time\n", "--load '" + saved + "'");
  EXPECT_EQ(refused.status, 1) << "a refused file is an error line, not an abort: " << refused.output;
  EXPECT_EQ(refused.output.rfind("error: load ", 0), 0u) << refused.output;
  EXPECT_NE(refused.output.find("\n0\n"), std::string::npos) << "the script goes on: " << refused.output;
}

}  // namespace
}  // namespace tl
