// A data folder that stops taking writes - a full disk, a folder mounted
// read-only - never stops the game: it plays exactly as on a healthy disk,
// from what it holds in memory, and says once, in the game, that it cannot
// be saved. The folders are real mounts, so the test needs the right to
// mount (root in CI) and is skipped with a message where it has not.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/run_game.h"
#include "app/save_trouble.h"
#include "runtime/files.h"
#include "services/language/language.h"

namespace tl {
namespace {

/// A mount made for one case and taken away after it, even when the case fails.
class Mount {
 public:
  Mount(const std::string& source, const std::string& at, const char* type, unsigned long flags,
        const char* options)
      : at_(at) {
    std::filesystem::create_directories(at);
    made_ = ::mount(source.c_str(), at.c_str(), type, flags, options) == 0;
    if (!made_) why_ = std::strerror(errno);
  }
  ~Mount() {
    if (made_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;

  bool made() const { return made_; }
  const std::string& why() const { return why_; }
  /// Makes a bind mount read-only, as a second step must.
  bool MakeReadOnly() {
    return made_ && ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string at_;
  bool made_ = false;
  std::string why_;
};

/// Buys Agriculture, pauses (the autosave writes then) and plays on.
constexpr const char* kScript = R"(settings set lang "English"
scene Sandbox
frame
tap EconomyTab
tap AgricultureButton
frame
tap DecideBuyButton
get Economy.main.Gold
speed 0
frame
speed 1
run 20
get Economy.main.Gold
get Population.main.TotalPopulation
get UIManager.main.goldText.text
notices
run 10
notices
)";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The text a notice shows for `key` in English, read from the game's own file.
std::string EnglishText(const char* key) {
  nlohmann::json texts = nlohmann::json::parse(
      test::ReadFile(std::string(TENLANDS_SOURCE_ASSETS) + "/" + Language::jsonFileName));
  return texts["English"][key].get<std::string>();
}

TEST(FullDisk, TheGamePlaysOnAsOnAHealthyDiskAndSaysOnceThatItCannotBeSaved) {
  test::TempFolder temp;
  const std::vector<std::string> healthy = Lines(test::RunGame(temp, temp / "healthy", kScript).output);
  ASSERT_EQ(healthy.size(), 6u);
  ASSERT_NE(healthy[1], healthy[0]) << "the game earns after Agriculture";

  struct Case {
    const char* what;
    std::function<std::unique_ptr<Mount>(const std::string& at)> mount;
    const char* noticeKey;
  };
  const std::vector<Case> cases = {
      {"a full disk",  // not even the text file's working copy fits
       [](const std::string& at) { return std::make_unique<Mount>("tmpfs", at, "tmpfs", 0, "size=64k"); },
       SaveTrouble::kDiskFullKey},
      // The autosave alone fails: the text file's working copy (about 95 KiB) fits, a
      // saved game of the state (about 55 KiB) does not, even once.
      {"room for the texts but not the game",
       [](const std::string& at) { return std::make_unique<Mount>("tmpfs", at, "tmpfs", 0, "size=128k"); },
       SaveTrouble::kDiskFullKey},
      {"a folder made read-only, with an earlier run's files in it",
       [&](const std::string& at) {
         auto mount = std::make_unique<Mount>(temp / "healthy", at, nullptr, MS_BIND, nullptr);
         if (mount->made() && !mount->MakeReadOnly()) return std::unique_ptr<Mount>();
         return mount;
       },
       SaveTrouble::kNotWritableKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string at = temp / (std::string("mount-") + std::to_string(&c - cases.data()));
    std::unique_ptr<Mount> mount = c.mount(at);
    if (!mount || !mount->made())
      GTEST_SKIP() << "cannot mount a test folder here (" << (mount ? mount->why() : "no read-only remount")
                   << "); run as root to test a full or read-only data folder";

    const test::GameRun run = test::RunGame(temp, at, kScript);
    EXPECT_EQ(run.status, 0) << "no command failed: " << run.output;
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), healthy.size()) << run.output;
    // Every figure as on the healthy disk, the gold earned included.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], healthy[i]);
    // The notice once, among the game's own, and not again later.
    nlohmann::json notices = nlohmann::json::parse(lines[4]);
    const auto told = std::find(notices.begin(), notices.end(), EnglishText(c.noticeKey));
    ASSERT_NE(told, notices.end()) << lines[4];
    notices.erase(told);
    EXPECT_EQ(notices, nlohmann::json::parse(healthy[4])) << "the game's own notices as they were";
    EXPECT_EQ(lines[5], healthy[5]) << "told once";
  }
}

}  // namespace
}  // namespace tl
