// Saved games on disk: the console's save and load, and every way a file can
// be unusable - missing, cut short, a flipped bit, a newer version, another
// file altogether, a hand edit that no longer fits the game. Each is refused
// with a clear line and leaves the running game exactly as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "../support/real_game.h"
#include "app/autosave.h"
#include "app/console.h"
#include "app/saved_games.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/save_file.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"

namespace tl {
namespace {

// Drives the game by console lines: Run takes a list of them and returns what they printed, so an
// empty string means that they ran without complaint.
class SavedGameFile : public test::ConsoleGame {
 protected:
  void SetUp() override {
    ConsoleGame::SetUp();
    // Seeded after the base set-up, so that each test starts from the same point of the generator
    // whatever the set-up drew from it.
    Random::Seed(5);
  }

  // Returns the path even when the save fails, since EXPECT_EQ only records the failure. Saving
  // twice under one name in a test replaces the earlier file.
  std::string Saved(const std::string& name) {
    std::string file = temp_ / name;
    EXPECT_EQ(Run({"save " + file}), "");
    return file;
  }
};

/// The body of a save with one edit, and the checksum made to fit it again:
/// what a player editing the file by hand would bring.
std::string EditedBody(const std::string& bytes, const std::string& from, const std::string& to) {
  Snapshot snapshot;
  nlohmann::ordered_json about;
  std::string error;
  // The result is not looked at, so `bytes` must be a good save.
  SaveFile::Decode(bytes, &snapshot, about, error);
  std::string body = snapshot.Text();
  size_t at = body.find(from);
  // An empty result means that the edit found nothing to change, or below that the edited text no
  // longer reads as a snapshot. The caller has to check for it. Only the first occurrence is
  // replaced.
  if (at == std::string::npos) return {};
  body.replace(at, from.size(), to);
  Snapshot edited;
  if (!Snapshot::FromText(body, edited, error)) return {};
  // Encoding anew gives a fitting checksum, so the load gets past that check and reaches the one
  // for the edited value.
  return SaveFile::Encode(edited, about);
}

/// The same body under a header with other words for the menu, its checksum fitting.
std::string Reheaded(const std::string& bytes, const nlohmann::ordered_json& about) {
  Snapshot snapshot;
  std::string error;
  // A save is one header line followed by the body, so the body starts just after the first line
  // end.
  if (!Snapshot::FromText(bytes.substr(bytes.find('\n') + 1), snapshot, error)) return {};
  return SaveFile::Encode(snapshot, about);
}

TEST_F(SavedGameFile, AnUnusableFileIsRefusedAndTheGameGoesOnAsItWas) {
  Run({"scene Sandbox", "run 3"});
  const std::string good = Files::ReadAll(Saved("good.tlsave"));
  // Moves the game away from what was saved. A refused load that had already put back part of the
  // file, such as the old gold, would then show in the comparison.
  Run({"set Economy.main.Gold 4321", "run 1.5"});
  const std::vector<std::string> before = DescribeState(engine_);

  std::string header = good.substr(0, good.find('\n'));
  // Starts at the line end itself, so that a changed header can be joined to it directly.
  std::string body = good.substr(good.find('\n'));
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x04;
  const std::string version = "\"version\":" + std::to_string(SaveFile::kVersion);
  // The checksum is not made to fit here, yet the case expects the message about the version. The
  // version therefore has to be judged before the checksum. The case needs kVersion to stay below
  // 9.
  std::string newer = header;
  newer.replace(newer.find(version), version.size(), "\"version\":9");
  std::string editedHeader = good;
  // Both texts are 13 characters, the new one filled up with a space. The header stays valid JSON
  // of the same length, and only the checksum can tell that it changed.
  editedHeader.replace(editedHeader.find("\"ended\":false"), 13, "\"ended\":true ");
  // Sixty brackets opened and sixty closed are well-formed JSON, so it is the depth that gets
  // refused and not the syntax.
  std::string nested = std::string(60, '[') + std::string(60, ']');

  struct Case {
    const char* what;
    std::string bytes;  // none: no file at all
    const char* says;
  };
  // Several edits work whatever number the save holds: a minus put after "_gold": turns 1000 into
  // -1000, and the crime edit pushes the old number under a new key "x" so that the JSON stays
  // whole. The empty file is a single line end, because empty bytes would trip the fixture check
  // below.
  const Case cases[] = {
      {"no file", "", "no saved game at"},
      {"cut short", good.substr(0, good.size() / 2), "checksum does not match"},
      {"a flipped bit", flipped, "checksum does not match"},
      {"the header changed", editedHeader, "checksum does not match"},
      {"a newer version", newer + body, "comes from a newer version"},
      {"a scene file", Files::ReadAll(Files::Join(TENLANDS_SOURCE_ASSETS, "scenes/Loading.json")),
       "does not start as a saved game"},
      {"an empty file", "\n", "does not start as a saved game"},
      {"a header word of the wrong kind", Reheaded(good, {{"leader", "Aren Vale"}, {"ended", "yes"}}),
       "\"ended\" is not true or false"},
      {"a value of the wrong kind", EditedBody(good, "\"canBeCollected\":false", "\"canBeCollected\":7"),
       "expected true or false"},
      {"a scene the game has not", EditedBody(good, "\"scene\":\"Sandbox\"", "\"scene\":\"Nowhere\""),
       "no scene named Nowhere"},
      {"a treasury below nothing", EditedBody(good, "\"_gold\":", "\"_gold\":-"), "_gold: expected a finite"},
      {"a count below nothing", EditedBody(good, "\"tankCount\":0", "\"tankCount\":-3"),
       "tankCount: expected a finite"},
      {"stability below nothing", EditedBody(good, "\"stabilityPercentage\":", "\"stabilityPercentage\":-"),
       "stabilityPercentage: expected a finite number not below 0"},
      {"crime as no number", EditedBody(good, "\"crimePercentage\":", "\"crimePercentage\":\"NaN\",\"x\":"),
       "crimePercentage: expected a number"},
      {"a clock before the start", EditedBody(good, "\"time\":", "\"time\":-"), "the clock must be finite"},
      {"a speed beyond the game's", EditedBody(good, "\"timeScale\":1.0", "\"timeScale\":1e30"),
       "expected a game speed"},
      {"values nested past any game",
       EditedBody(good, "\"statics\":", "\"deep\":" + nested + ",\"statics\":"), "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = temp_ / "bad.tlsave";
    // The cases share one file name, so the last case's file must go first, or "no file" could
    // find one.
    std::filesystem::remove(file);
    if (std::string(c.what) != "no file") {
      ASSERT_FALSE(c.bytes.empty()) << "the fixture's edit found nothing to change";
      test::WriteFile(file, c.bytes);
    }
    std::string printed = Run({"load " + file});
    EXPECT_EQ(printed.rfind("error: load ", 0), 0u) << printed;
    EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "one line: " << printed;
    // Compared after every case with the same description, so a change slipped in by one refused
    // load cannot hide behind the next.
    EXPECT_EQ(DescribeState(engine_), before);
  }
}

TEST_F(SavedGameFile, LoadPutsTheGameBackWhereItWasSaved) {
  // A text with every kind of character a file must escape or carry as it is.
  const std::string text = R"("say \"hi\"\\ \t\nşğü ✓")";
  // The speed is set after the two seconds have run, so the clock is saved at 2 and not further
  // on.
  Run({"scene Sandbox", "run 2", "set Economy.main.Gold 777", "speed 2",
       "set GameManager.instance.leaderName " + text});
  std::string file = Saved("game.tlsave");
  // Every value read back below is first changed, and the scene left, so that the right answers
  // can only come from the file.
  Run({"run 5", "set Economy.main.Gold 5", "speed 1", "set GameManager.instance.leaderName \"\"",
       "scene MainMenu", "frame"});
  EXPECT_EQ(Run({"load " + file, "get Economy.main.Gold", "get Time.time", "get Time.timeScale",
                 "get GameManager.instance.leaderName"}),
            "777\n2\n2\n" + text + "\n");
}

TEST_F(SavedGameFile, TheHeaderTellsTheMenuWhoseGameItIsAndWhetherItEnded) {
  Run({"scene Sandbox", "run 4"});
  std::string file = Saved("game.tlsave");
  nlohmann::ordered_json about;
  std::string error;
  // Passing null for the snapshot asks for the header's words alone.
  ASSERT_EQ(SaveFile::Read(file, nullptr, about, error), SaveFile::Problem::None) << error;
  EXPECT_EQ(about["scene"], "Sandbox");
  EXPECT_EQ(about["gameTime"], 4.0);
  EXPECT_FALSE(about["leader"].get<std::string>().empty());
  EXPECT_EQ(about["ended"], false);

  Run({"call UIManager.main.OpenEndGamePanel(\"The treasury is empty.\")"});
  file = Saved("ended.tlsave");
  ASSERT_EQ(SaveFile::Read(file, nullptr, about, error), SaveFile::Problem::None) << error;
  EXPECT_EQ(about["ended"], true);
}

TEST_F(SavedGameFile, SetAsideKeepsTheFileByteForByteUnderAFreeName) {
  std::string file = temp_ / "autosave.tlsave";
  test::WriteFile(file, "first");
  std::string aside1 = SaveFile::SetAside(file);
  // The first file has moved away, so the same name is free to be written again. The second copy
  // gets -2 because -1 is taken. The contents need not be a real save.
  test::WriteFile(file, "second");
  std::string aside2 = SaveFile::SetAside(file);
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_EQ(aside1, file + ".damaged-1");
  EXPECT_EQ(aside2, file + ".damaged-2");
  EXPECT_EQ(Files::ReadAll(aside1), "first");
  EXPECT_EQ(Files::ReadAll(aside2), "second");
}

TEST_F(SavedGameFile, AutosaveWritesOnPauseAndAfterThirtySecondsOfPlayButNotInTheMenus) {
  Autosave autosave(engine_, temp_ / "auto.tlsave");
  // Flush lets a write already begun reach the disk but starts none itself: the checks that expect
  // no file call it too.
  auto saved = [&] {
    autosave.Flush();
    return Files::Exists(autosave.path());
  };

  Run({"scene MainMenu", "run 40"});
  EXPECT_FALSE(saved()) << "nothing to keep in the menu";
  Run({"scene Sandbox", "frame"});
  EXPECT_TRUE(saved()) << "a new game is kept at once";
  // Removing the file before each step means that finding one afterwards proves a new save.
  std::filesystem::remove(autosave.path());
  Run({"run 29"});
  EXPECT_FALSE(saved());
  // 29 and 1.1 seconds make 30.1 since the save at the start, just past the limit.
  Run({"run 1.1"});
  EXPECT_TRUE(saved()) << "thirty seconds of play";

  std::filesystem::remove(autosave.path());
  Run({"speed 0", "frame"});
  EXPECT_TRUE(saved()) << "pausing saves";
  std::filesystem::remove(autosave.path());
  // Twice the thirty seconds, so that time passing at speed 0 is shown not to count.
  Run({"run 60"});
  EXPECT_FALSE(saved()) << "a paused game is not play";
}

TEST_F(SavedGameFile, AutosaveKeepsEachDecisionWithinSecondsButNoFasterThanEveryFewSeconds) {
  Autosave autosave(engine_, temp_ / "auto.tlsave");
  auto saved = [&] {
    autosave.Flush();
    return Files::Exists(autosave.path());
  };
  // The game as the disk holds it now, as text (its decision log among the rest).
  auto onDisk = [&] {
    Snapshot snapshot;
    nlohmann::ordered_json about;
    std::string error;
    EXPECT_EQ(SaveFile::Read(autosave.path(), &snapshot, about, error), SaveFile::Problem::None) << error;
    return snapshot.Text();
  };
  Run({"scene Sandbox", "frame"});
  ASSERT_TRUE(saved());
  std::filesystem::remove(autosave.path());
  // These ten seconds also leave the first save far enough behind for the next decision to be
  // written at once. The war further down comes too soon after the policy's save and has to wait.
  Run({"run 10"});
  EXPECT_FALSE(saved()) << "no decision, and not yet thirty seconds";

  // A policy bought: on the disk within the frame that recorded it.
  Run({"set Economy.main.Gold 3000", "tap EconomyTab", "tap AgricultureButton", "frame",
       "tap DecideBuyButton", "frame"});
  ASSERT_TRUE(saved()) << "the decision is kept at once";
  EXPECT_NE(onDisk().find("\"subject\":\"agriculture_big\""), std::string::npos);

  // A war declared a second later waits for the few seconds to pass, then is kept too.
  std::filesystem::remove(autosave.path());
  Run({"tap MapTab", "run 1", "set Military.main.soldierCount 5000", "set UIManager.main.CurrentId \"B\"",
       "call CombatManager.main.DeclareWar()", "frame"});
  // Makes sure that the war was recorded. Otherwise the missing file below would only mean that
  // there was nothing to save.
  ASSERT_NE(Run({"decisions"}).find("\"War\""), std::string::npos);
  EXPECT_FALSE(saved()) << "two saves this close would cost a snapshot a decision";
  Run({"run " + std::to_string(Autosave::kSoonest)});
  ASSERT_TRUE(saved());
  EXPECT_NE(onDisk().find("\"kind\":\"War\""), std::string::npos);

  // Taken up again after a while on the menu, the game is kept at once as it begins.
  const std::string kept = Saved("kept.tlsave");
  // Waiting out kSoonest on the menu keeps the shortest gap between saves from holding back the
  // one expected after the load.
  Run({"scene MainMenu", "run " + std::to_string(Autosave::kSoonest)});
  std::filesystem::remove(autosave.path());
  Run({"load " + nlohmann::json(kept).dump(), "frame"});
  EXPECT_TRUE(saved());
}

TEST_F(SavedGameFile, AutosaveClearsTheTemporariesOfWritesCutShortLongAgo) {
  // Each of the two files that stay differs from the cleared one in a single respect: `recent` has
  // the right name but is new, `other` is as old but belongs to another file.
  const std::string old = temp_ / "auto.tlsave.tmp-a1B2c3", recent = temp_ / "auto.tlsave.tmp-x9Y8z7";
  const std::string other = temp_ / "notes.txt.tmp-a1B2c3";
  for (const std::string& file : {old, recent, other}) test::WriteFile(file, "half a save");
  for (const std::string& file : {old, other})
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // The clearing happens in the constructor, so the files must be written and dated back an hour
  // before this line.
  Autosave autosave(engine_, temp_ / "auto.tlsave");
  EXPECT_FALSE(Files::Exists(old));
  EXPECT_TRUE(Files::Exists(recent)) << "a write of another copy of the game may still own it";
  EXPECT_TRUE(Files::Exists(other)) << "not one of ours";
}

}  // namespace
}  // namespace tl
