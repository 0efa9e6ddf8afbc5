/*
 * Runs the settings store against a real temporary folder and checks what reaches the disk, what
 * is read back and what is logged. Settings, Log and WriteTrouble keep static state, so the
 * fixture opens the store before each test and resets it afterwards. Opening the same folder again
 * stands for a later run of the game, which shows that a value was in the file and not just in
 * memory. Tests that count log lines first empty the log with Log::TakeNew, then act, then take
 * the new lines. The cases go from plain values to damaged stores, things that are no file,
 * leftover temporary files and failing writes.
 */
#include "runtime/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "../support/temp_folder.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/write_trouble.h"

namespace tl {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // Throws away lines logged by earlier tests.
    Log::TakeNew();
    Settings::Open(temp.path().string());
  }
  // The store is static, so without this its values would still be held when the next test starts.
  void TearDown() override { Settings::Reset(); }

  std::string StorePath() const { return temp / Settings::kFileName; }
  /// Files of the data folder other than the store itself.
  std::vector<std::string> OtherFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
      if (entry.path().filename() != Settings::kFileName) names.push_back(entry.path().filename().string());
    return names;
  }

  TempFolder temp;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
  Settings::SetString("lang", "Türkçe \"quoted\"");
  Settings::SetInt("config", 1);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int.
  Settings::SetInt("lowest", -2147483647 - 1);

  Settings::Open(temp.path().string());  // a later run reads the file again
  EXPECT_EQ(Settings::GetString("lang"), "Türkçe \"quoted\"");
  EXPECT_EQ(Settings::GetInt("config"), 1);
  EXPECT_EQ(Settings::GetInt("lowest"), -2147483647 - 1);
  EXPECT_TRUE(OtherFiles().empty()) << "a temporary file was left behind";
}

TEST_F(SettingsTest, AbsentOrOtherKindReadsAsTheFallback) {
  Settings::SetInt("config", 7);
  Settings::SetString("lang", "English");
  // The key exists but holds the other kind: the fallback is returned, and nothing is converted
  // between number and text.
  EXPECT_EQ(Settings::GetString("config", "none"), "none");
  EXPECT_EQ(Settings::GetInt("lang", -1), -1);
  EXPECT_EQ(Settings::GetString("missing"), "");
  EXPECT_EQ(Settings::GetInt("missing"), 0);
  EXPECT_FALSE(Settings::Has("missing"));
  EXPECT_FALSE(Settings::Get("missing").has_value());
  EXPECT_EQ(Settings::Get("config"), Settings::Stored(int32_t{7}));
}

TEST_F(SettingsTest, ConsoleValuesAreJsonStringsOrIntegers) {
  struct Case {
    const char* json;
    bool accepted;
    const char* printed;  // what `settings get` prints afterwards
  };
  // Both ends of the 32-bit range are accepted, and the numbers one beyond each end are refused
  // rather than wrapped or clamped.
  for (const Case& c : {
           Case{R"("English")", true, R"("English")"}, Case{R"("a \"b\" \\ c")", true, R"("a \"b\" \\ c")"},
           Case{"1", true, "1"}, Case{"-2147483648", true, "-2147483648"},
           Case{"2147483647", true, "2147483647"}, Case{"2147483648", false, nullptr},
           Case{"-2147483649", false, nullptr}, Case{"1.5", false, nullptr}, Case{"true", false, nullptr},
           Case{"null", false, nullptr}, Case{"[1]", false, nullptr},
           Case{"English", false, nullptr},  // a text must be quoted
       }) {
    // Set anew for each case, so a refused value can be seen to leave the earlier one in place.
    Settings::SetString("k", "before");
    if (c.accepted) {
      Settings::SetFromJson("k", c.json);
      EXPECT_EQ(Settings::GetJson("k"), c.printed) << c.json;
    } else {
      EXPECT_THROW(Settings::SetFromJson("k", c.json), SettingsValueError) << c.json;
      EXPECT_EQ(Settings::GetString("k"), "before") << c.json;
    }
  }
  // A key that was never set prints as null, which cannot be mistaken for a stored value because
  // null is refused above.
  EXPECT_EQ(Settings::GetJson("never-set"), "null");
}

TEST_F(SettingsTest, AnUnreadableStoreIsMovedAsideAndLogged) {
  // The brackets balance, but they nest 100000 deep. A parser that calls itself for each level
  // could run out of stack here, so this has to end as a damaged store and not as a crash.
  const std::string deep = R"({"lang": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // In turn: cut off inside a text, empty, a list instead of an object, a value of neither kind, a
  // number beyond 32 bits, and the deep nesting. In the fourth, "lang" is well formed, yet one bad
  // entry makes the whole store count as damaged. In the fifth, 4294967296 is 2^32 and would
  // become 0 if cut to 32 bits.
  for (const std::string& bad : {std::string("{\"lang\": \"Eng"), std::string(), std::string("[\"lang\"]"),
                                 std::string(R"({"lang": "English", "volume": 0.5})"),
                                 std::string(R"({"config": 4294967296})"), deep}) {
    WriteFile(StorePath(), bad);
    Log::TakeNew();
    Settings::Open(temp.path().string());

    EXPECT_FALSE(Settings::Has("lang")) << bad;
    std::vector<std::string> aside = OtherFiles();
    ASSERT_EQ(aside.size(), 1u) << bad;
    EXPECT_EQ(aside[0], "settings.json.damaged-1") << "named as a damaged saved game is";
    EXPECT_EQ(ReadFile(temp / aside[0]), bad) << "the damaged store must be kept as it was";
    std::vector<std::string> log = Log::TakeNew();
    ASSERT_EQ(log.size(), 1u) << bad;
    // Finding the prefix at position 0 means that the line starts with it.
    EXPECT_EQ(log[0].rfind("error: ", 0), 0u) << log[0];
    EXPECT_NE(log[0].find(StorePath()), std::string::npos) << log[0];

    Settings::SetInt("config", 1);  // the game goes on with a fresh store
    Settings::Open(temp.path().string());
    EXPECT_EQ(Settings::GetInt("config"), 1) << bad;
    // With both files gone, the next round starts without a store and the name ending in -1 is
    // free again.
    std::filesystem::remove(temp / aside[0]);
    std::filesystem::remove(StorePath());
  }
}

TEST_F(SettingsTest, SomethingThatIsNoFileUnderTheStoresNameIsLeftAsItIs) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    fs::file_type kind;  // what the name must still lead to
  };
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& at) { fs::create_directory(at); }, fs::file_type::directory},
      // Would block the start until a writer came.
      {"a named pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       fs::file_type::fifo},
      // Would read without end.
      {"a link to an endless device", [](const std::string& at) { fs::create_symlink("/dev/zero", at); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the "lang" held in memory from the round before, so each case starts empty.
    Settings::Reset();
    c.make(StorePath());
    Log::TakeNew();
    Settings::Open(temp.path().string());
    std::vector<std::string> log = Log::TakeNew();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(StorePath()), std::string::npos) << log[0];
    // The game goes on with its settings in memory and never writes over the thing.
    Settings::SetString("lang", "English");
    EXPECT_EQ(Settings::GetString("lang"), "English");
    // status follows links, so the link case reports the device it leads to. A regular file here
    // would mean that the store had been written over the thing.
    EXPECT_EQ(fs::status(StorePath()).type(), c.kind);
    EXPECT_TRUE(OtherFiles().empty()) << "nothing is moved aside or left behind";
    // For the link this removes the link itself, not its target.
    fs::remove(StorePath());
  }
}

TEST_F(SettingsTest, OpenRemovesOnlyOurOwnOldTemporaryFiles) {
  // Puts a real store beside the leftovers, and it must come through the clean-up unharmed.
  Settings::SetString("lang", "English");
  namespace fs = std::filesystem;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    std::string name;
    bool folder;
    bool isOld;
    bool removed;
  };
  // Only the first entry meets every condition: the store's own name, exactly six letters or
  // digits after "tmp-", a plain file, and old enough. Each of the others fails at least one.
  const std::vector<Case> cases = {
      {"settings.json.tmp-a1B2c3", false, true, true},    // left by a killed write
      {"settings.json.tmp-Z9y8X7", false, false, false},  // may still be written by another copy
      {"settings.json.tmp-abc", false, true, false},      // not a name our writes make
      {"settings.json.tmp-a1B2c3.bak", false, true, false},  {"settings.json.tmp-a1-2c3", false, true, false},
      {"language_data.json.tmp-a1B2c3", false, true, false}, {"settings.json.tmp-Folder", true, true, false},
  };
  for (const Case& c : cases) {
    fs::path path = temp / c.name;
    if (c.folder)
      fs::create_directory(path);
    else
      WriteFile(path.string(), "{\"lang\": \"half");
    // Set after the file is made, because writing it stamps it with the present time.
    if (c.isOld) fs::last_write_time(path, old);
  }
  Log::TakeNew();
  Settings::Open(temp.path().string());

  EXPECT_EQ(Settings::GetString("lang"), "English");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(temp / c.name), !c.removed) << c.name;
  std::vector<std::string> log = Log::TakeNew();
  // One file of the seven is removed, so there is one line, and it names that file.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("settings.json.tmp-a1B2c3"), std::string::npos) << log[0];
}

TEST_F(SettingsTest, AFailedWriteKeepsTheNewValueInMemoryAndIsTriedAgain) {
  Settings::SetString("lang", "English");
  WriteTrouble::Reset();
  // Makes a retry due at once, so SaveIfDue below tries on each call without waiting.
  WriteTrouble::SetRetrySeconds(0);
  // Replace the data folder by a plain file so no write can land.
  std::filesystem::remove_all(temp.path());
  // With a plain file in the folder's place, creating anything beneath that path fails for every
  // user, whereas permission bits would not stop root.
  WriteFile(temp.path().string(), "not a folder");
  Log::TakeNew();
  Settings::SetString("lang", "Turkish");
  Settings::SetInt("config", 1);
  EXPECT_EQ(Settings::GetString("lang"), "Turkish") << "the game goes on with what it holds";
  EXPECT_TRUE(Settings::unsaved());
  EXPECT_TRUE(WriteTrouble::Troubled());
  EXPECT_EQ(Log::TakeNew().size(), 1u) << "the first failure is logged, not every try";
  Settings::SaveIfDue();
  EXPECT_TRUE(Settings::unsaved());

  // The folder comes back: the next try writes everything held.
  std::filesystem::remove(temp.path());
  std::filesystem::create_directory(temp.path());
  // Writes the whole store, so "config", first set while writes were failing, lands together with
  // "lang".
  Settings::SaveIfDue();
  EXPECT_FALSE(Settings::unsaved());
  EXPECT_FALSE(WriteTrouble::Troubled());
  Settings::Open(temp.path().string());
  EXPECT_EQ(Settings::GetString("lang"), "Turkish");
  EXPECT_EQ(Settings::GetInt("config"), 1);
  // The interval is static and would otherwise stay at 0 for later tests.
  WriteTrouble::SetRetrySeconds(WriteTrouble::kDefaultRetrySeconds);
}

// Uses no fixture, since the fixture's SetUp would already have opened a folder.
TEST(SettingsMemoryOnly, WorksBeforeAnyOpenWithoutTouchingDisk) {
  Settings::Reset();
  Settings::SetInt("config", 1);
  EXPECT_EQ(Settings::GetInt("config"), 1);
  EXPECT_EQ(Settings::path(), "");
  // Nothing was written anywhere, so the reset loses the value for good.
  Settings::Reset();
  EXPECT_FALSE(Settings::Has("config"));
}

}  // namespace
}  // namespace tl
