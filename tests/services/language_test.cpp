/*
 * Checks the text store through real files on disk. A lookup copies the source file to a working
 * copy and answers from that copy in the current language, while the authoring calls read and
 * rewrite the source itself. The lookup tests therefore write a source, choose a language and then
 * compare both the answer and the bytes left in the working copy. Language, Settings, Log and
 * WriteTrouble are used through static calls, so their state outlives a single test and the
 * fixtures put back what they change. The last test needs no fixture and checks the game's own
 * text file.
 */
#include "services/language/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "../support/temp_folder.h"
#include "../support/text_store_test.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/write_trouble.h"
#include "services/language/attributes.h"

namespace tl {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Holds one key for each kind of JSON value a lookup can meet: text, empty text, null, number,
// list and nested object. Turkish has only "hello", so an answer from the wrong language is easy
// to spot.
constexpr const char* kTexts = R"({
  "English": {
    "hello": "Hello", "empty": "", "nothing": null, "count": 5, "list": ["a"],
    "nested": {"child": "Child", "null_child": null}
  },
  "Turkish": {"hello": "Merhaba"}
})";

// Resets the recent window and the active languages on both sides of each test, because both are
// static settings. A value left by one test, such as a zero window, would otherwise change what
// later ones see.
class LanguageTest : public test::TextStoreTest {
 protected:
  void SetUp() override {
    TextStoreTest::SetUp();
    Language::SetRecentWindow(Language::kDefaultRecentWindow);
    Language::SetActiveLanguagesList({});
  }
  void TearDown() override {
    TextStoreTest::TearDown();
    Language::SetRecentWindow(Language::kDefaultRecentWindow);
    Language::SetActiveLanguagesList({});
  }
};

// --- Lookups -----------------------------------------------------------------

TEST_F(LanguageTest, LookupFollowsLanguageAndKeyExactly) {
  WriteFile(source(), kTexts);
  struct Case {
    const char* lang;
    const char* key;
    OptText text;
  };
  // Three outcomes must stay apart: a text, an empty text for an object or list, and no value for
  // null or an unknown name. The number 5 comes back as the text "5".
  for (const Case& c : {
           Case{"English", "hello", "Hello"},
           Case{"Turkish", "hello", "Merhaba"},
           Case{"English", "empty", ""},
           Case{"English", "nested", ""},  // an object reads as the empty text
           Case{"English", "list", ""},
           Case{"English", "count", "5"},
           Case{"English", "nothing", std::nullopt},  // JSON null
           Case{"English", "missing", std::nullopt},
           Case{"English", "Hello", std::nullopt},  // keys are case-sensitive
           Case{"english", "hello", std::nullopt},  // and so are language names
           Case{"French", "hello", std::nullopt},
           Case{"", "hello", std::nullopt},
       }) {
    // Choosing a language does not check it against the file. "French" and the empty name are
    // accepted here, and only the lookup after them finds nothing.
    Language::SetLanguage(c.lang);
    EXPECT_EQ(Language::LoadJson(c.key), c.text) << c.lang << "/" << c.key;
    // HasValue is stricter than LoadJson: an empty text is found but does not count as a value.
    // For "empty", LoadJson gives "" and HasValue gives false; for "count" they give "5" and true.
    EXPECT_EQ(Language::HasValue(c.key), c.text.has_value() && !c.text->empty()) << c.lang << "/" << c.key;
  }
}

TEST_F(LanguageTest, TwoLevelLookupNeedsANestedObject) {
  WriteFile(source(), kTexts);
  Language::SetLanguage("English");
  struct Case {
    const char* key;
    const char* child;
    OptText text;
  };
  // A failure at either level gives no value and does not raise, whether the outer key is missing,
  // is a plain text, or holds a null child.
  for (const Case& c : {
           Case{"nested", "child", "Child"},
           Case{"nested", "null_child", std::nullopt},
           Case{"nested", "missing", std::nullopt},
           Case{"hello", "child", std::nullopt},  // a plain text has no children
           Case{"missing", "child", std::nullopt},
       })
    EXPECT_EQ(Language::LoadJson(c.key, c.child), c.text) << c.key << "/" << c.child;
}

TEST_F(LanguageTest, WithLangNeverWrittenNothingIsFound) {
  WriteFile(source(), kTexts);
  // With no language stored the name reads as empty, and no table in the file has that name. The
  // lookup finds nothing although the source itself is readable.
  EXPECT_EQ(Language::GetLanguage(), "");
  EXPECT_EQ(Language::LoadJson("hello"), std::nullopt);
  EXPECT_FALSE(Language::HasValue("hello"));
}

TEST_F(LanguageTest, ChosenLanguageShowsAtOnceAndInLaterRuns) {
  WriteFile(source(), kTexts);
  Language::SetLanguage("English");
  EXPECT_EQ(Language::LoadJson("hello"), "Hello");
  Language::SetLanguage("Turkish");
  EXPECT_EQ(Language::GetLanguage(), "Turkish");
  EXPECT_EQ(Language::LoadJson("hello"), "Merhaba");

  // Opening the settings again on the same folder stands in for a restart. It proves that
  // SetLanguage has stored the choice by then and not just kept it in memory.
  Settings::Open(temp / "data");  // next run
  EXPECT_EQ(Language::GetLanguage(), "Turkish");
}

// --- The refresh of the working copy --------------------------------------------

TEST_F(LanguageTest, EveryLookupLeavesTheSourceBytesInTheWorkingCopy) {
  WriteFile(source(), kTexts);
  Language::SetLanguage("English");
  Language::LoadJson("hello");
  EXPECT_EQ(ReadFile(working()), kTexts);
}

TEST_F(LanguageTest, FirstRunWithoutAnyCopyRaisesTheFileError) {
  Language::SetLanguage("English");
  // With neither a source nor a working copy the lookups raise FileError, which is a different
  // type from the LanguageDataError raised for unreadable content. The failed attempts must not
  // leave a working copy behind, since a later run would answer from it.
  EXPECT_THROW(Language::LoadJson("hello"), FileError);
  EXPECT_THROW(Language::LoadJson("nested", "child"), FileError);
  EXPECT_THROW(Language::HasValue("hello"), FileError);
  EXPECT_FALSE(Files::Exists(working()));
}

TEST_F(LanguageTest, FailedFetchAnswersSilentlyFromTheOlderWorkingCopy) {
  std::string older = R"({"English": {"hello": "Hello from last week"}})";
  // Only the working copy is written, so the fetch has nothing to read. The older text must be
  // used as it stands, without a log line and without changing its bytes.
  WriteFile(working(), older);
  Language::SetLanguage("English");
  EXPECT_EQ(Language::LoadJson("hello"), "Hello from last week");
  EXPECT_EQ(ReadFile(working()), older);
  EXPECT_TRUE(Log::TakeNew().empty());
}

TEST_F(LanguageTest, AWorkingCopyThatCannotBeWrittenAnswersFromMemoryAndIsWrittenLater) {
  WriteFile(source(), kTexts);
  Language::SetLanguage("English");
  WriteTrouble::Reset();
  // The data folder takes no write of the copy (as a full disk or a read-only folder would not).
  std::filesystem::create_directory(working());
  // Drops the lines logged so far, so that the count after the loop covers only these failed
  // writes.
  Log::TakeNew();
  for (int i = 0; i < 3; ++i) {
    Language::ForgetRefresh();  // a full refresh each time, each failing to write
    EXPECT_EQ(Language::LoadJson("hello"), "Hello");
    EXPECT_TRUE(Language::HasValue("hello"));
  }
  EXPECT_TRUE(WriteTrouble::Troubled());
  // TakeUntold hands over the cause once and then reports None, although the trouble itself still
  // lasts. That lets a caller tell the player a single time.
  EXPECT_EQ(WriteTrouble::TakeUntold(), WriteTrouble::Cause::NotWritable);
  EXPECT_EQ(WriteTrouble::TakeUntold(), WriteTrouble::Cause::None) << "told once";
  EXPECT_EQ(Log::TakeNew().size(), 1u) << "logged once, not at every lookup";

  // Once it can be written, a lookup after the wait writes it, unasked.
  std::filesystem::remove(working());
  // With no wait between attempts, the very next lookup may try the write again. The setting is
  // static, so the default has to be put back afterwards.
  WriteTrouble::SetRetrySeconds(0);
  EXPECT_EQ(Language::LoadJson("hello"), "Hello");
  WriteTrouble::SetRetrySeconds(WriteTrouble::kDefaultRetrySeconds);
  EXPECT_EQ(ReadFile(working()), ReadFile(source()));
  EXPECT_FALSE(WriteTrouble::Troubled());
}

TEST_F(LanguageTest, ATextFileThatBreaksWhileRunningRaisesUntilRepaired) {
  WriteFile(source(), kTexts);
  Language::SetLanguage("English");
  ASSERT_EQ(Language::LoadJson("hello"), "Hello");

  ReplaceSource(R"({"English": {"hello": )");
  for (int i = 0; i < 2; ++i) {  // the remembered failure raises just the same
    // The message is checked as well as the type, hence the try block. The error names the working
    // copy, because that is the file the lookup parses.
    try {
      Language::LoadJson("hello");
      FAIL() << "no error";
    } catch (const LanguageDataError& e) {
      EXPECT_NE(std::string(e.what()).find(working()), std::string::npos) << e.what();
    }
  }
  // The fetch copies bytes without judging them, so the broken text replaces the good working
  // copy. There is no fallback to the last good version.
  EXPECT_EQ(ReadFile(working()), R"({"English": {"hello": )");

  ReplaceSource(R"({"English": {"hello": "Fixed"}})");
  EXPECT_EQ(Language::LoadJson("hello"), "Fixed");
}

// Each change between two lookups must show at the second one, exactly as if
// the file had been fetched, written, read and parsed again.
struct Change {
  const char* name;
  std::function<void(LanguageTest&)> apply;
  OptText expected;  // after the change; "error" cases set raises instead
  bool raises = false;
  bool needsBytes = false;  // same size, same file, same clock tick: stamps cannot tell
};

class LanguageRefreshTest : public LanguageTest {
 protected:
  static std::vector<Change> Changes() {
    // Must be exactly as long as the text Check starts from: "HELLO" and "Hello" both have five
    // letters. Only then does a rewrite leave the file size unchanged.
    const std::string same = R"({"English": {"hello": "HELLO"}, "Turkish": {"hello": "Merhaba"}})";
    return {
        {"source grows",
         [](LanguageTest& t) { WriteFile(t.source(), R"({"English": {"hello": "Hello again"}})"); },
         "Hello again"},
        {"source replaced by a file of the same size", [=](LanguageTest& t) { t.ReplaceSource(same); },
         "HELLO"},
        {"source rewritten in place at once, same size",
         [=](LanguageTest& t) { WriteFile(t.source(), same); }, "HELLO", false, true},
        {"working copy edited",
         [](LanguageTest& t) { WriteFile(t.working(), R"({"English": {"hello": "Hacked"}})"); }, "Hello"},
        {"working copy edited in place at once, same size",
         [=](LanguageTest& t) { WriteFile(t.working(), same); }, "Hello", false, true},
        {"working copy deleted", [](LanguageTest& t) { std::filesystem::remove(t.working()); }, "Hello"},
        {"source removed", [](LanguageTest& t) { std::filesystem::remove(t.source()); }, "Hello"},
        {"source removed and working copy edited",
         [](LanguageTest& t) {
           // Once the source is gone, the working copy is all that is left, so the edit to it
           // shows. While the source exists, an edited copy is overwritten and the answer stays
           // "Hello".
           std::filesystem::remove(t.source());
           WriteFile(t.working(), R"({"English": {"hello": "Old copy"}})");
         },
         "Old copy"},
        {"source becomes malformed", [](LanguageTest& t) { WriteFile(t.source(), "{"); }, std::nullopt, true},
        {"source nested beyond the bound",
         [](LanguageTest& t) {
           // Such depth must end in a LanguageDataError like any other bad content, and must not
           // exhaust the stack.
           WriteFile(t.source(), R"({"English": {"hello": )" + std::string(100000, '[') + "]}}");
         },
         std::nullopt, true},
        {"current language changed", [](LanguageTest&) { Language::SetLanguage("Turkish"); }, "Merhaba"},
    };
  }

  // Brings each case to the same starting point, whatever the case before it left behind: nothing
  // remembered, a known source, no working copy and English chosen. Removing a working copy that
  // does not exist is no error, so the first case needs no special treatment.
  void Check(const Change& change) {
    SCOPED_TRACE(change.name);
    Language::ForgetRefresh();
    WriteFile(source(), R"({"English": {"hello": "Hello"}, "Turkish": {"hello": "Merhaba"}})");
    std::filesystem::remove(working());
    Language::SetLanguage("English");
    ASSERT_EQ(Language::LoadJson("hello"), "Hello");
    ASSERT_EQ(Language::LoadJson("hello"), "Hello");  // answered from what was remembered

    change.apply(*this);
    if (change.raises) {
      EXPECT_THROW(Language::LoadJson("hello"), LanguageDataError);
    } else {
      EXPECT_EQ(Language::LoadJson("hello"), change.expected);
    }
    // Whenever a source exists, the working copy must match it, even when its content was
    // malformed and the lookup raised. Cases that removed the source have nothing to compare.
    if (Files::Exists(source())) {
      EXPECT_EQ(ReadFile(working()), ReadFile(source()));
    }
  }
};

TEST_F(LanguageRefreshTest, NoChangeIsMissedRightAfterIt) {
  // Runs under the default recent window set in SetUp, so the same-size rewrites that leave the
  // file stamps equal are included.
  for (const Change& change : Changes()) Check(change);
}

TEST_F(LanguageRefreshTest, StampsAloneCatchEveryChangeThatMovesThem) {
  // With no recent window the store relies on the file stamps alone. The two cases marked
  // needsBytes are skipped, because their stamps may not move at all.
  Language::SetRecentWindow(std::chrono::nanoseconds::zero());
  for (const Change& change : Changes())
    if (!change.needsBytes) Check(change);
}

// --- Authoring -----------------------------------------------------------------

TEST_F(LanguageTest, AddRewritesTheSourceInTheCompactForm) {
  // Escapes in, every escape form out; order kept; new entries last.
  WriteFile(source(),
            "\xEF\xBB\xBF"
            R"({
  "English": {
    "a": "tab\there \"q\" back\\slash \/ nl\n cr\r ff\f bs\b \u0001 \u001f del)"
            "\x7F"
            R"( \u00fc ü \u2028 \ud83d\ude00",
    "b": "keep"
  },
  "Turkish": {"a": "bir", "n": [1, 2.5, true, null, {"k": "v"}]}
})");
  Language::Add(DeviceLanguage::English, "b", std::string("new\x02", 4));
  Language::Add(DeviceLanguage::English, "c", "C");
  // German has no table yet, so Add creates one, and it goes after Turkish at the end of the file.
  Language::Add(DeviceLanguage::German, "x", "X");

  std::string expected =
      R"({"English":{"a":"tab\there \"q\" back\\slash / nl\n cr\r ff\f bs\b \u0001 \u001F del)"
      "\x7F"
      " \xC3\xBC \xC3\xBC \xE2\x80\xA8 \xF0\x9F\x98\x80"
      R"(","b":"new\u0002","c":"C"},"Turkish":{"a":"bir","n":[1,2.5,true,null,{"k":"v"}]},"German":{"x":"X"}})";
  EXPECT_EQ(ReadFile(source()), expected);
}

TEST_F(LanguageTest, RemoveRewritesCompactlyWhetherOrNotTheEntryExists) {
  const std::string authored =
      "{\n  \"English\": {\"a\": \"A\", \"b\": \"B\"},\n  \"Turkish\": {\"a\": \"bir\"}\n}\n";
  struct Case {
    DeviceLanguage language;
    const char* key;
    const char* after;
  };
  for (const Case& c : {
           Case{DeviceLanguage::English, "a", R"({"English":{"b":"B"},"Turkish":{"a":"bir"}})"},
           Case{DeviceLanguage::English, "zzz", R"({"English":{"a":"A","b":"B"},"Turkish":{"a":"bir"}})"},
           Case{DeviceLanguage::German, "a", R"({"English":{"a":"A","b":"B"},"Turkish":{"a":"bir"}})"},
       }) {
    // Written anew for each case, since Remove changes the file even when it finds nothing to
    // remove. The German case also shows that no empty table is created for an absent language.
    WriteFile(source(), authored);
    Language::Remove(c.language, c.key);
    EXPECT_EQ(ReadFile(source()), c.after) << c.key;
  }
}

TEST_F(LanguageTest, AllKeysFollowTheActiveLanguagesInOrderFirstMet) {
  WriteFile(source(), R"({"English": {"a": "", "b": "", "c": ""}, "Turkish": {"d": "", "b": "", "e": ""}})");
  EXPECT_TRUE(Language::GetAllKeys().empty());

  Language::SetActiveLanguagesList(
      {DeviceLanguage::Turkish, DeviceLanguage::German, DeviceLanguage::English});
  // Turkish comes first and gives d, b, e. German has no table and adds nothing, and English adds
  // a and c, because b was already met. Empty texts still count as keys.
  EXPECT_EQ(Language::GetAllKeys(), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

  // Clearing empties the source but not the list of active languages, so the keys vanish because
  // there are no tables left.
  Language::ClearLanguageData();
  EXPECT_EQ(ReadFile(source()), "{}");
  EXPECT_TRUE(Language::GetAllKeys().empty());
}

TEST_F(LanguageTest, KeyValueReadsTheSourceWithoutRefreshing) {
  WriteFile(source(), kTexts);
  EXPECT_EQ(Language::GetKeyValue(DeviceLanguage::Turkish, "hello"), "Merhaba");
  EXPECT_EQ(Language::GetKeyValue(DeviceLanguage::English, "nested"), "");
  EXPECT_EQ(Language::GetKeyValue(DeviceLanguage::English, "nothing"), std::nullopt);
  EXPECT_EQ(Language::GetKeyValue(DeviceLanguage::German, "hello"), std::nullopt);
  // Reading a value for authoring goes straight to the source. Had it gone through the refresh, a
  // working copy would exist now.
  EXPECT_FALSE(Files::Exists(working()));
}

TEST_F(LanguageTest, KeyValueFollowsTheSourceAsItIsOnDiskNow) {
  // Each write keeps the file's size, so only its bytes tell the versions apart.
  for (const auto& [file, hello] : std::vector<std::pair<std::string, OptText>>{
           {R"({"English": {"hello": "Hello"}})", "Hello"},
           {R"({"English": {"hello": "Howdy"}})", "Howdy"},
           {R"({"English": {"hellp": "Howdy"}})", std::nullopt},
           {R"({"English": {"hello": "Hello"}})", "Hello"},
       }) {
    WriteFile(source(), file);
    EXPECT_EQ(Language::GetKeyValue(DeviceLanguage::English, "hello"), hello) << file;
  }
  // One closing brace is missing. GetAllKeys raises too, although no language is active, so an
  // empty list does not hide a broken file.
  WriteFile(source(), R"({"English": {"hello": "Hello"})");
  EXPECT_THROW(Language::GetKeyValue(DeviceLanguage::English, "hello"), LanguageDataError);
  EXPECT_THROW(Language::GetAllKeys(), LanguageDataError);
}

TEST_F(LanguageTest, AuthoringErrorsReachTheCallerAndLeaveTheFileAlone) {
  // There is no source yet. Add raises here as well and does not start a new file.
  EXPECT_THROW(Language::GetAllKeys(), FileError);
  EXPECT_THROW(Language::GetKeyValue(DeviceLanguage::English, "a"), FileError);
  EXPECT_THROW(Language::Add(DeviceLanguage::English, "a", "A"), FileError);
  EXPECT_THROW(Language::Remove(DeviceLanguage::English, "a"), FileError);

  // The brackets are balanced, so this is well-formed JSON and only its depth can be the reason
  // for refusing it.
  const std::string deep = R"({"English": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
  for (const std::string& file :
       {std::string(R"({"English": )"), std::string(R"({"English": "not a table"})"),
        std::string(R"(["English"])"), deep}) {
    WriteFile(source(), file);
    EXPECT_THROW(Language::Add(DeviceLanguage::English, "a", "A"), LanguageDataError) << file;
    // The content must be checked before anything is written; otherwise a refused edit would cost
    // the author the file.
    EXPECT_EQ(ReadFile(source()), file);
  }
}

TEST_F(LanguageTest, ALoadLooksAtTheFilesOnceAndWhatFollowsItLooksAgain) {
  WriteFile(source(), R"({"English": {"hello": "Hello"}})");
  Language::SetLanguage("English");
  {
    // While this object lives, lookups keep to what the first one found, so a load does not mix
    // two versions of the texts. The inner block ends it, and the next lookup looks at the file
    // again.
    Time::Loading load;
    EXPECT_EQ(Language::LoadJson("hello"), "Hello");
    WriteFile(source(), R"({"English": {"hello": "Howdy"}})");  // edited by hand while the load runs
    EXPECT_EQ(Language::LoadJson("hello"), "Hello");
    Language::Add(DeviceLanguage::English, "bye", "Bye");  // our own edit shows at once
    EXPECT_EQ(Language::LoadJson("bye"), "Bye");
  }
  WriteFile(source(), R"({"English": {"hello": "Hi"}})");
  EXPECT_EQ(Language::LoadJson("hello"), "Hi");
  WriteFile(source(), R"({"English": {"hello": "Yo"}})");
  // The source changed just before this load began. Its first lookup must see "Yo" and not reuse
  // what an earlier lookup remembered.
  Time::Loading next;
  EXPECT_EQ(Language::LoadJson("hello"), "Yo");
}

TEST_F(LanguageTest, AnEditShowsAtTheNextLookup) {
  WriteFile(source(), kTexts);
  Language::SetLanguage("English");
  ASSERT_EQ(Language::LoadJson("hello"), "Hello");
  Language::Add(DeviceLanguage::English, "hello", "Hi");
  EXPECT_EQ(Language::LoadJson("hello"), "Hi");
  Language::Remove(DeviceLanguage::English, "hello");
  EXPECT_EQ(Language::LoadJson("hello"), std::nullopt);
}

// --- Captions -------------------------------------------------------------------

TEST_F(LanguageTest, CaptionsAddTheirSeparatorEvenWithoutText) {
  struct Case {
    std::string (*caption)();
    const char* key;
    const char* suffix;
  };
  const std::vector<Case> cases = {
      {&Attributes::GetAgriculturalBenefits, "agricultural_benefits", ""},
      {&Attributes::GetIndustryBenefits, "industry_benefits", ""},
      {&Attributes::GetTechnologyBenefits, "technology_benefits", ""},
      {&Attributes::GetGoldText, "gold_small", ""},
      {&Attributes::GetPopulationText, "population", ": "},
      {&Attributes::YouWin, "you_win", ""},
      {&Attributes::YouLose, "you_lose", ""},
      {&Attributes::GetTankText, "tank_column", ": "},
      {&Attributes::GetShipText, "ship_column", ": "},
      {&Attributes::GetPlaneText, "plane_column", ": "},
      {&Attributes::GetMilitaryPowerText, "military_power", ": "},
      {&Attributes::GetSoldierCountText, "soldier_count", ": "},
      {&Attributes::GetEconomicGrowthText, "economic_growth", ": "},
  };
  nlohmann::ordered_json texts;
  // Each text contains its own key, so a caption that looks up the wrong key fails. For
  // "population" the caption must read "T:population: ".
  for (const Case& c : cases) texts["English"][c.key] = std::string("T:") + c.key;
  WriteFile(source(), texts.dump());
  Language::SetLanguage("English");
  for (const Case& c : cases) EXPECT_EQ(c.caption(), std::string("T:") + c.key + c.suffix) << c.key;

  // The file has no Turkish table, so each caption shrinks to its separator: ": " for "population"
  // and nothing for "you_win". A missing text must not raise here.
  Language::SetLanguage("Turkish");  // no texts at all
  for (const Case& c : cases) EXPECT_EQ(c.caption(), c.suffix) << c.key;
}

// --- The game's own text file ------------------------------------------------------

TEST(LanguageDataFile, EveryLanguageHasEveryKeyWithAText) {
  nlohmann::ordered_json file =
      nlohmann::ordered_json::parse(ReadFile(std::string(TENLANDS_SOURCE_ASSETS) + "/language_data.json"));
  ASSERT_TRUE(file.contains("English"));
  // English is the reference that the other languages are measured against.
  const auto& english = file["English"];
  for (const auto& [language, texts] : file.items()) {
    // ValueOf gives -1 for a name the enum does not have, which catches a misspelt language in the
    // file.
    EXPECT_NE(EnumInfoOf(DeviceLanguage{}).ValueOf(language), -1) << language << " is not a language name";
    for (const auto& [key, text] : english.items()) {
      ASSERT_TRUE(texts.contains(key)) << language << " lacks " << key;
      EXPECT_TRUE(texts[key].is_string() && !texts[key].get<std::string>().empty()) << language << "/" << key;
    }
    // Each English key was found above, so an equal count leaves no room for extra keys. Together
    // the two checks prove that the key sets are the same.
    EXPECT_EQ(texts.size(), english.size()) << language << " has keys English lacks";
  }
}

}  // namespace
}  // namespace tl
