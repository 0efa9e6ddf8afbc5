// Files that are not what they seem: a name that is not valid UTF-8, a save
// kept behind a link, a device or a pipe where a save should be, what a save
// killed half way leaves, a folder full of files set aside before.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "../support/run_game.h"
#include "runtime/files.h"
#include "runtime/save_file.h"

namespace tl {
namespace {

// Drives saving, loading and setting aside with paths and files that resist it, and checks both
// the printed lines and what is left on the disk. The first test passes its save between separate
// runs of the game through RunGame; the SaveOnDisk tests work in one console game that stands at
// 0.5 seconds; the last calls SaveFile directly. A refusal must print an error line and let the
// commands after it run, so the tests read Time.time after a failed load to see which game is
// there.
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
  // The script's own answer is 0 because no game was loaded; the 0.5 of the earlier run would mean
  // the damaged file had been taken up.
  EXPECT_NE(refused.output.find("\n0\n"), std::string::npos) << "the script goes on: " << refused.output;
}

namespace fs = std::filesystem;

// Every test starts at Time.time 0.5, a value a fresh game does not have, so it shows that a load
// brought the game back or that a refused one left it alone.
class SaveOnDisk : public test::ConsoleGame {
 protected:
  void SetUp() override {
    ConsoleGame::SetUp();
    Run({"scene Loading", "run 0.5"});
  }
};

TEST_F(SaveOnDisk, ASaveBehindALinkIsWrittenThroughItAndTheLinkStays) {
  fs::create_directories(temp_ / "synced/games");
  struct Case {
    const char* what;
    std::string link;
    std::string target;  // the file the link leads to
    std::function<void()> make;
  };
  // Each link is made only when its case runs. The relative one resolves from the link's own
  // folder: games/new.tlsave inside synced leads to synced/games/new.tlsave, which the save has to
  // create.
  const std::vector<Case> cases = {
      {"a link to a file elsewhere", temp_ / "game.tlsave", temp_ / "synced/games/game.tlsave",
       [&] { fs::create_symlink(temp_ / "synced/games/game.tlsave", temp_ / "game.tlsave"); }},
      {"a relative link to a file not there yet", temp_ / "synced/new.tlsave",
       temp_ / "synced/games/new.tlsave",
       [&] { fs::create_symlink("games/new.tlsave", temp_ / "synced/new.tlsave"); }},
      {"a link to a link", temp_ / "outer.tlsave", temp_ / "synced/games/inner.tlsave",
       [&] {
         fs::create_symlink(temp_ / "synced/games/inner.tlsave", temp_ / "synced/inner.tlsave");
         fs::create_symlink(temp_ / "synced/inner.tlsave", temp_ / "outer.tlsave");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(Run({"save " + c.link}), "");
    EXPECT_TRUE(fs::is_symlink(c.link)) << "the link is still a link";
    // symlink_status does not follow links, so the target itself has to be a plain file.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(c.target)));
    // The first save may have created the target; this one writes over an existing file through
    // the same link.
    EXPECT_EQ(Run({"save " + c.link, "load " + c.link, "get Time.time"}), "0.5\n");
    for (const auto& entry : fs::directory_iterator(fs::path(c.target).parent_path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST_F(SaveOnDisk, TheGameReplacesNoDeviceNoPipeAndNoFolderAndReadsNoneOfThem) {
  ASSERT_EQ(::mkfifo((temp_ / "pipe.tlsave").c_str(), 0600), 0);
  fs::create_directory(temp_ / "folder.tlsave");
  // Reading /dev/zero never reaches an end, so a load that read until end of file would hang here.
  fs::create_symlink("/dev/zero", temp_ / "endless.tlsave");
  struct Case {
    std::string path;
    fs::file_type kind;  // what must still be there afterwards
  };
  const std::vector<Case> cases = {
      {"/dev/full", fs::file_type::character},  // as root a replaced node would be a plain file
      {temp_ / "pipe.tlsave", fs::file_type::fifo},
      {temp_ / "folder.tlsave", fs::file_type::directory},
      {temp_ / "endless.tlsave", fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (!fs::exists(c.path)) continue;  // a machine without the device
    const std::string saved = Run({"save " + c.path});
    EXPECT_EQ(saved.rfind("error: save ", 0), 0u) << saved;
    // status follows links, so endless.tlsave counts as the character device behind it; a plain
    // file written in the link's place would show as regular.
    EXPECT_EQ(fs::status(c.path).type(), c.kind);
    // Read at once and refused: neither waiting for a writer nor reading without end.
    const std::string loaded = Run({"load " + c.path, "get Time.time"});
    EXPECT_EQ(loaded.rfind("error: load ", 0), 0u) << loaded;
    EXPECT_NE(loaded.find("\n0.5\n"), std::string::npos) << "the game goes on as it was: " << loaded;
  }
}

// Only a temporary that carries this file's name and is old enough goes. Each of the two that stay
// differs from it in one respect: the first in age, the second in name.
TEST_F(SaveOnDisk, ASaveClearsWhatASaveKilledHalfWayLeftOfIt) {
  const std::string file = temp_ / "game.tlsave";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  test::WriteFile(file + ".tmp-a1B2c3", "half a game");
  fs::last_write_time(file + ".tmp-a1B2c3", old);
  test::WriteFile(file + ".tmp-Z9y8X7", "a save of another copy, still being written");
  test::WriteFile(temp_ / "other.tlsave.tmp-a1B2c3", "another file's");
  // Made just as old, so that only its name can keep it.
  fs::last_write_time(temp_ / "other.tlsave.tmp-a1B2c3", old);

  EXPECT_EQ(Run({"save " + file}), "");
  EXPECT_FALSE(fs::exists(file + ".tmp-a1B2c3"));
  EXPECT_TRUE(fs::exists(file + ".tmp-Z9y8X7")) << "too new to be left over";
  EXPECT_TRUE(fs::exists(temp_ / "other.tlsave.tmp-a1B2c3")) << "a temporary of another file";
}

// With 1 to 999 and 1001 taken, the first call must give 1000 and the second must step over 1001
// to 1002.
TEST(SetAside, ANumberIsNeverTakenTwiceBeyondAThousand) {
  test::TempFolder temp;
  const std::string file = temp / "autosave.tlsave";
  // Each file holds its own number, so one that was overwritten shows in the contents read at the
  // end.
  for (int n = 1; n <= 999; ++n) test::WriteFile(file + ".damaged-" + std::to_string(n), std::to_string(n));
  test::WriteFile(file + ".damaged-1001", "1001");
  for (const char* next : {".damaged-1000", ".damaged-1002"}) {
    // SetAside moves the file away, so each turn writes a new one, with text that names the place
    // it should get.
    test::WriteFile(file, std::string("set aside as ") + next);
    EXPECT_EQ(SaveFile::SetAside(file), file + next);
    EXPECT_FALSE(fs::exists(file));
  }
  for (int n : {1, 999, 1001})
    EXPECT_EQ(test::ReadFile(file + ".damaged-" + std::to_string(n)), std::to_string(n));
  EXPECT_EQ(test::ReadFile(file + ".damaged-1000"), "set aside as .damaged-1000");
}

}  // namespace
}  // namespace tl
