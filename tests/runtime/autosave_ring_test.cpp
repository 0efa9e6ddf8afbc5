// The kept autosaves: three at most, each a place older at every save, the
// newest copied rather than moved (it is whole until replaced, and a link
// stays a link's business), and nothing but plain files read on the way.

#include "runtime/autosave_ring.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "runtime/files.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(AutosaveRingTest, NamesTheOlderSavesBesideTheNewest) {
  EXPECT_EQ(AutosaveRing::Paths("/data/autosave.tlsave"),
            (std::vector<std::string>{"/data/autosave.tlsave", "/data/autosave-2.tlsave",
                                      "/data/autosave-3.tlsave"}));
  EXPECT_EQ(AutosaveRing::Paths("plain").back(), "plain-3");
}

TEST(AutosaveRingTest, KeepsTheLastThreeNewestFirst) {
  test::TempFolder temp;
  const std::string newest = temp / "autosave.tlsave";
  const std::vector<std::string> ring = AutosaveRing::Paths(newest);
  struct Step {
    const char* written;
    std::vector<std::string> kept;  // newest first; "" for no file
  };
  const Step steps[] = {
      {"one", {"one", "", ""}},
      {"two", {"two", "one", ""}},
      {"three", {"three", "two", "one"}},
      {"four", {"four", "three", "two"}},  // the oldest goes
      {"five", {"five", "four", "three"}},
      {"five", {"five", "four", "three"}},  // the same game again pushes out no older one
  };
  for (const Step& step : steps) {
    EXPECT_EQ(AutosaveRing::Write(newest, step.written), "");
    for (size_t i = 0; i < ring.size(); ++i)
      EXPECT_EQ(Files::Exists(ring[i]) ? Files::ReadAll(ring[i]) : "", step.kept[i])
          << step.written << " " << i;
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) ++files;
  EXPECT_EQ(files, 3u) << "no fourth save and no temporaries left";

  AutosaveRing::RemoveAll(newest);
  for (const std::string& path : ring) EXPECT_FALSE(Files::Exists(path)) << path;
}

TEST(AutosaveRingTest, ANewestThatIsNoPlainFileIsNeitherReadNorKept) {
  test::TempFolder temp;
  const std::string newest = temp / "autosave.tlsave";
  const std::string before = temp / "autosave-2.tlsave";
  // A FIFO in the newest's place would block a read for ever.
  ASSERT_EQ(::mkfifo(newest.c_str(), 0600), 0);
  EXPECT_NE(AutosaveRing::Write(newest, "game").find("damaged-1"), std::string::npos) << "says where it went";
  EXPECT_FALSE(Files::Exists(before));
  EXPECT_EQ(Files::ReadAll(newest), "game");
  EXPECT_EQ(fs::status(newest + ".damaged-1").type(), fs::file_type::fifo) << "set aside, never replaced";
  fs::remove(newest + ".damaged-1");

  // A newest kept behind a link is copied from where the link points.
  const std::string synced = temp / "synced.tlsave";
  test::WriteFile(synced, "synced game");
  fs::remove(newest);
  fs::create_symlink(synced, newest);
  EXPECT_EQ(AutosaveRing::Write(newest, "next game"), "");
  EXPECT_EQ(Files::ReadAll(before), "synced game");
  EXPECT_EQ(Files::ReadAll(newest), "next game");

  // A folder someone put where the oldest goes is left alone, and the newest is still written.
  const std::string oldest = temp / "autosave-3.tlsave";
  fs::create_directories(oldest + "/someone's");
  EXPECT_NE(AutosaveRing::Write(newest, "third game"), "") << "says what it could not keep";
  EXPECT_EQ(Files::ReadAll(newest), "third game");
  EXPECT_EQ(Files::ReadAll(before), "next game");
  AutosaveRing::RemoveAll(newest);
  EXPECT_TRUE(fs::is_directory(oldest + "/someone's"));
  EXPECT_FALSE(Files::Exists(before));
}

}  // namespace
}  // namespace tl
