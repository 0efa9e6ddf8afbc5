// The stored settings survive the game being killed in the middle of a
// write: after every kill the store opens cleanly and holds either the value
// before that write or the one after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "../support/kill_child.h"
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
[[noreturn]] void WriteForever(const std::string& folder, const std::function<void()>& ready) {
  Settings::Open(folder);
  Settings::SetString("lang", Value(0));
  ready();
  for (int i = 1;; ++i) Settings::SetString("lang", Value(i % 2));
}

TEST(SettingsCrashTest, KilledMidWriteLeavesTheOldOrTheNewValue) {
  Log::SetEcho(false);
  test::TempFolder temp;
  std::string folder = temp.path().string();
  std::mt19937 random(12345);
  // Kills must spread over several writes; how long one takes depends on the
  // build (sanitizers) and on how busy the machine is, so measure it first.
  Settings::Open(folder);
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) Settings::SetString("lang", Value(i % 2));
  auto perWrite =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 4;
  Settings::Reset();
  std::uniform_int_distribution<int> delayUs(0, std::max(3000, static_cast<int>(perWrite.count()) * 4));
  int seen[2] = {0, 0};

  for (int round = 0; round < 150; ++round) {
    ASSERT_TRUE(test::KillMidWay([&](const auto& ready) { WriteForever(folder, ready); },
                                 static_cast<useconds_t>(delayUs(random))))
        << "round " << round;

    Log::TakeNew();
    Settings::Open(folder);
    std::string lang = Settings::GetString("lang");
    bool old = lang == Value(0), fresh = lang == Value(1);
    ASSERT_TRUE(old || fresh) << "round " << round << ": the store holds " << lang.size()
                              << " bytes of neither value";
    ++seen[fresh];
    ASSERT_TRUE(Log::TakeNew().empty()) << "round " << round << ": opening the store logged a problem";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      ASSERT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
          << "round " << round << ": the store was found damaged";
    Settings::Reset();
  }
  // Kills landed at different points of the loop, not always before the same write.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace tl
