// Where an exported game goes on a desktop: the documents folder as the
// user-dirs file names it, the fall-backs when it does not, and a free name
// so an earlier export is never written over.

#include "runtime/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../support/scoped_variable.h"
#include "../support/temp_folder.h"
#include "platform/headless/headless_platform.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

using test::ScopedVariable;

TEST(UserFoldersTest, ReadsTheDocumentsLineOfAUserDirsFile) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n", "/home/ada/Belgeler"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "  XDG_DOCUMENTS_DIR=\"/srv/papers\"  \r\n",
       "/srv/papers"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/ada"},  // documents turned off: the home folder
      {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", ""},   // relative paths are ignored
      {"XDG_DOCUMENTS_DIR=$HOME/Documents\n", ""},     // unquoted: not the file's form
      {"#XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n", ""},
      {"XDG_DOCUMENTS_DIRS=\"/wrong\"\n", ""},                         // another key that starts the same
      {"XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/b"},  // the last one wins
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserFolders::FromUserDirs(c.text, "XDG_DOCUMENTS_DIR", "/home/ada"), c.expected) << c.text;
}

TEST(UserFoldersTest, FindsTheDocumentsFolderAndFallsBackToHome) {
  test::TempFolder temp;
  const std::string home = temp / "home";
  fs::create_directories(home + "/.config");
  ScopedVariable homeVariable("HOME", home);
  ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
  ScopedVariable variable("XDG_DOCUMENTS_DIR", std::nullopt);

  EXPECT_EQ(UserFolders::Documents(), home) << "no documents folder anywhere: the home folder";
  fs::create_directories(home + "/Documents");
  EXPECT_EQ(UserFolders::Documents(), home + "/Documents");
  {
    ScopedVariable named("XDG_DOCUMENTS_DIR", temp / "from-environment");
    EXPECT_EQ(UserFolders::Documents(), temp / "from-environment");
  }
  test::WriteFile(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n");
  EXPECT_EQ(UserFolders::Documents(), home + "/Belgeler");
  {
    // XDG_CONFIG_HOME moves the file; a relative one is ignored.
    fs::create_directories(temp / "config");
    test::WriteFile(temp / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n");
    ScopedVariable moved("XDG_CONFIG_HOME", temp / "config");
    EXPECT_EQ(UserFolders::Documents(), "/srv/papers");
    ScopedVariable relative("XDG_CONFIG_HOME", "config");
    EXPECT_EQ(UserFolders::Documents(), home + "/Belgeler");
  }
  // A user-dirs.dirs that is a folder (or anything but a file) is no answer, and no hang.
  fs::remove(home + "/.config/user-dirs.dirs");
  fs::create_directories(home + "/.config/user-dirs.dirs");
  EXPECT_EQ(UserFolders::Documents(), home + "/Documents");
}

TEST(UserFoldersTest, AFreeNameNeverTakesAnExistingFileOrLink) {
  test::TempFolder temp;
  const std::string folder = temp.path().string();
  EXPECT_EQ(UserFolders::FreeName(folder, "game.tlsave"), temp / "game.tlsave");
  test::WriteFile(temp / "game.tlsave", "first");
  fs::create_symlink(temp / "nowhere", temp / "game-2.tlsave");  // a dangling link counts as taken
  EXPECT_EQ(UserFolders::FreeName(folder, "game.tlsave"), temp / "game-3.tlsave");
  EXPECT_EQ(UserFolders::FreeName(folder, "game.tlsave", 2), "") << "every variant looked at is taken";
}

TEST(UserFoldersTest, TheDesktopOfferWritesIntoDocumentsAndNamesThePath) {
  test::TempFolder temp;
  ScopedVariable homeVariable("HOME", temp / "home");
  ScopedVariable config("XDG_CONFIG_HOME", temp / "config");
  ScopedVariable variable("XDG_DOCUMENTS_DIR", temp / "home/Papers");  // not made yet: the offer makes it
  HeadlessPlatform platform;
  std::string where, error;
  ASSERT_TRUE(platform.OfferFile("spring.tlsave", "bytes one", where, error)) << error;
  EXPECT_EQ(where, temp / "home/Papers/spring.tlsave");
  EXPECT_EQ(test::ReadFile(where), "bytes one");
  ASSERT_TRUE(platform.OfferFile("spring.tlsave", "bytes two", where, error)) << error;
  EXPECT_EQ(where, temp / "home/Papers/spring-2.tlsave");
  EXPECT_EQ(test::ReadFile(temp / "home/Papers/spring.tlsave"), "bytes one") << "an earlier export is kept";

  for (const char* refused : {"", "../escape.tlsave", "a/b.tlsave", ".hidden.tlsave"}) {
    error.clear();
    EXPECT_FALSE(platform.OfferFile(refused, "x", where, error)) << refused;
    EXPECT_FALSE(error.empty()) << refused;
  }
  EXPECT_FALSE(fs::exists(temp / "home/escape.tlsave"));

  // A documents folder that cannot be made is a refusal with the reason, not a throw.
  test::WriteFile(temp / "home/blocked", "a file, not a folder");
  ScopedVariable blocked("XDG_DOCUMENTS_DIR", temp / "home/blocked/inside");
  error.clear();
  EXPECT_FALSE(platform.OfferFile("spring.tlsave", "x", where, error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

TEST(UserFoldersTest, GivenFilesAreTakenOnceInTheOrderGiven) {
  HeadlessPlatform platform;
  GivenFile file;
  EXPECT_FALSE(platform.TakeGivenFile(file));
  platform.GiveFile({"a.tlsave", "/drop/a.tlsave"});
  platform.GiveFile({"b.tlsave", "/drop/b.tlsave"});
  ASSERT_TRUE(platform.TakeGivenFile(file));
  EXPECT_EQ(file.path, "/drop/a.tlsave");
  ASSERT_TRUE(platform.TakeGivenFile(file));
  EXPECT_EQ(file.name, "b.tlsave");
  EXPECT_FALSE(platform.TakeGivenFile(file));
  EXPECT_FALSE(platform.AskForFile(".tlsave")) << "a desktop has no dialog of its own to open";
}

}  // namespace
}  // namespace tl
