// The stored settings survive the game being killed in the middle of a
// write: after every kill the store opens cleanly and holds either the value
// before that write or the one after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "../support/temp_folder.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace tl {
namespace {

// Long enough that a write takes a while, so kills land inside writes too.
std::string Value(int which) {
  return std::string(which ? "Turkish" : "English") + std::string(64 * 1024, which ? 't' : 'e');
}

// In the child: opens the store and rewrites one key forever, alternating two values.
[[noreturn]] void WriteForever(const std::string& folder, int readyPipe) {
  Settings::Open(folder);
  Settings::SetString("lang", Value(0));
  char ready = 1;
  if (::write(readyPipe, &ready, 1) != 1) ::_exit(3);
  for (int i = 1;; ++i) Settings::SetString("lang", Value(i % 2));
}

TEST(SettingsCrashTest, KilledMidWriteLeavesTheOldOrTheNewValue) {
  Log::SetEcho(false);
  test::TempFolder temp;
  std::string folder = temp.path().string();
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  int seen[2] = {0, 0};

  for (int round = 0; round < 150; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      WriteForever(folder, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1) << "the writer died before its first write";
    ::close(pipeEnds[0]);
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;

    Log::TakeNew();
    Settings::Open(folder);
    std::string lang = Settings::GetString("lang");
    bool old = lang == Value(0), fresh = lang == Value(1);
    ASSERT_TRUE(old || fresh) << "round " << round << ": the store holds " << lang.size()
                              << " bytes of neither value";
    ++seen[fresh];
    ASSERT_TRUE(Log::TakeNew().empty()) << "round " << round << ": opening the store logged a problem";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      ASSERT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
          << "round " << round << ": the store was found damaged";
    Settings::Reset();
  }
  // Kills landed at different points of the loop, not always before the same write.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace tl
