// Two copies of the game on one data folder: the second is told and stops
// before it reads or writes anything there, and a copy that was killed
// leaves the folder free for the next.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "../support/run_game.h"
#include "runtime/data_folder_lock.h"

namespace tl {
namespace {

/// Every file of `folder` with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = test::ReadFile(entry.path().string());
  return files;
}

constexpr const char* kScript = "settings set lang \"Turkish\"\nscene Loading\nrun 1\nget Time.time\n";

TEST(TwoCopies, TheSecondCopyOnAFolderIsToldAndStopsHavingTouchedNothing) {
  test::TempFolder temp;
  const std::string data = temp / "data";
  ASSERT_EQ(test::RunGame(temp, data, "settings set lang \"English\"\nscene Loading\nrun 1\n").status, 0);
  const auto before = Contents(data);

  DataFolderLock first;  // this test is the copy that runs first
  std::string error;
  ASSERT_TRUE(first.Take(data, error)) << error;
  const test::GameRun second = test::RunGame(temp, data, kScript);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.output, "") << "not one command of its script ran";
  EXPECT_NE(second.errors.find("another copy of the game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << second.errors;
  auto after = Contents(data);
  after.erase(DataFolderLock::kFileName);
  auto expected = before;
  expected.erase(DataFolderLock::kFileName);
  EXPECT_EQ(after, expected) << "the first copy's settings and game are as it left them";

  first.Release();
  const test::GameRun alone = test::RunGame(temp, data, kScript);
  EXPECT_EQ(alone.status, 0) << alone.errors;
  EXPECT_EQ(alone.output, "1\n");
}

TEST(TwoCopies, AKilledCopyLeavesNoLockBehind) {
  test::TempFolder temp;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock held;
    std::string error;
    const char taken = held.Take(temp.path().string(), error) ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, 'y');
  DataFolderLock second;
  std::string error;
  EXPECT_FALSE(second.Take(temp.path().string(), error));
  EXPECT_NE(error.find(temp.path().string()), std::string::npos) << error;

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(second.Take(temp.path().string(), error)) << error;
}

}  // namespace
}  // namespace tl
