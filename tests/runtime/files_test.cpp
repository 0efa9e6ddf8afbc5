/*
 * Checks path joining, whole-file reads and writes, change stamps, asset requests and the default
 * data folder. The fixture gives its tests real folders on disk and points the static roots of
 * Files at them before the body runs. Reads and writes report failure by throwing FileError, while
 * asset requests report it inside the response. The default folder test uses no disk and changes
 * the process environment instead, putting it back at the end.
 */
#include "runtime/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "../support/temp_folder.h"

namespace tl {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the assets side is made by hand; the data folder is left to SetRoots, and the write
    // tests depend on it being there.
    std::filesystem::create_directories(temp.path() / "assets" / "sub");
    Files::SetRoots(temp / "assets", temp / "data");
  }
  TempFolder temp;
};

TEST(FilesJoin, PutsExactlyOneSeparatorBetweenParts) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  // An empty part adds no separator: "" with "x.json" must stay relative rather than become
  // "/x.json".
  for (const Case& c :
       {Case{"assets", "x.json", "assets/x.json"}, Case{"assets/", "x.json", "assets/x.json"},
        Case{"assets", "/x.json", "assets/x.json"}, Case{"assets/", "/x.json", "assets/x.json"},
        Case{"", "x.json", "x.json"}, Case{"assets", "", "assets"}})
    EXPECT_EQ(Files::Join(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST_F(FilesTest, SetRootsCreatesAMissingNestedDataFolder) {
  Files::SetRoots(temp / "assets", temp / "deep/er/data");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "deep/er/data"));
  EXPECT_EQ(Files::dataFolder(), temp / "deep/er/data");
  EXPECT_EQ(Files::assetsFolder(), temp / "assets");
}

TEST_F(FilesTest, ReadErrorsNameTheFile) {
  std::string missing = temp / "nothing.json";
  try {
    Files::ReadAll(missing);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  EXPECT_THROW(Files::ReadAll(temp / "assets"), FileError);  // a folder is not a file
}

TEST_F(FilesTest, WriteAllReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  std::string path = temp / "data/settings.json";
  Files::WriteAll(path, "a much longer first content");
  // The explicit length of 11 keeps the zero byte and what follows it. The text is also shorter
  // than the first, so leftover bytes of the old content would show up in the read.
  Files::WriteAll(path, std::string("short\0bytes", 11));
  EXPECT_EQ(Files::ReadAll(path), std::string("short\0bytes", 11));

  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.path() / "data"))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, WriteAllIntoAMissingFolderFailsNamingTheFile) {
  std::string path = temp / "no/such/folder/file.json";
  try {
    Files::WriteAll(path, "x");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST_F(FilesTest, StampMovesWhenAFileIsReplacedOrResized) {
  std::string path = temp / "data/f.txt";
  EXPECT_FALSE(Files::Stamp(path).exists);
  Files::WriteAll(path, "one");
  FileStamp first = Files::Stamp(path);
  EXPECT_TRUE(first.exists);
  EXPECT_EQ(first.size, 3u);
  // Stamps of an untouched file must compare equal, or a caller polling for changes would see one
  // every time.
  EXPECT_EQ(Files::Stamp(path), first);
  Files::WriteAll(path, "two");  // same size, but a new file
  EXPECT_NE(Files::Stamp(path), first);
}

TEST_F(FilesTest, RequestAssetFetchesOnlyInsideTheAssetsFolder) {
  WriteFile(temp / "assets/language_data.json", "{}");
  WriteFile(temp / "assets/sub/..notes", "dots");
  // This file really exists one level above the assets, so the "../" cases below cannot fail
  // merely because nothing is there.
  WriteFile(temp / "secret.txt", "outside");
  struct Case {
    const char* path;
    bool ok;
    const char* bytes;
  };
  // The path is judged by where it leads: "sub/../../secret.txt" climbs out of the folder, and
  // "sub/.." lands on the assets folder itself, which is no file.
  for (const Case& c : {
           Case{"language_data.json", true, "{}"},
           Case{"sub/..notes", true, "dots"},  // a name that merely starts with dots
           Case{"./language_data.json", true, "{}"},
           Case{"../secret.txt", false, ""},
           Case{"sub/../../secret.txt", false, ""},
           Case{"sub/..", false, ""},
           Case{"/etc/hostname", false, ""},
           Case{"", false, ""},
           Case{"missing.json", false, ""},
       }) {
    AssetResponse response = Files::RequestAsset(c.path);
    EXPECT_EQ(response.ok, c.ok) << c.path;
    EXPECT_EQ(response.bytes, c.bytes) << c.path;
    EXPECT_EQ(response.error.empty(), c.ok) << c.path << ": " << response.error;
  }
  // The 23 bytes are an 18-byte name, a zero and "../x". A C file call would stop at the zero and
  // open the existing file, so the whole string has to be refused.
  EXPECT_FALSE(Files::RequestAsset(std::string("language_data.json\0../x", 23)).ok);
}

TEST(FilesDefaultDataFolder, FollowsXdgDataHomeThenHome) {
  // Copied into strings because setenv may invalidate the pointer getenv returned.
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  bool hadXdg = getenv("XDG_DATA_HOME") != nullptr;

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(Files::DefaultDataFolder(), "/xdg/data/tenlands");
  // A relative XDG_DATA_HOME counts as unset, so the answer falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Files::DefaultDataFolder(), "/home/player/.local/share/tenlands");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Files::DefaultDataFolder(), "/home/player/.local/share/tenlands");

  setenv("HOME", savedHome.c_str(), 1);
  if (hadXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
}  // namespace tl
