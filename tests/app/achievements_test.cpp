// The achievements kept in the data folder: earned by the player's own game,
// kept across runs and announced only the first time; a damaged or foreign
// file is set aside and the game goes on, a newer version's file is never
// written over, a failed write costs the record and not the game, and a copy
// of the game that reaches a victory earns nothing.

#include "services/achievements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "../support/run_game.h"
#include "events/achievement_tracker.h"
#include "lookahead/game_copy.h"
#include "military/game_score.h"
#include "runtime/engine.h"
#include "runtime/snapshot.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// The rival capital falls in the first two minutes, with no atomic weapon and no battle lost.
constexpr const char* kQuickWin =
    "settings set lang \"English\"\n"
    "scene Sandbox\n"
    "frame\n"
    "set Military.main.soldierCount 5000\n"
    "set Military.main.tankCount 400\n"
    "frame\n"
    "set UIManager.main.CurrentId \"J\"\n"
    "call CombatManager.main.DeclareWar()\n"
    "run 91\n"
    "notices\n"
    "achievements\n";

// What kQuickWin earns from an empty record, no more and no less. "hard_victory" is not among
// them, so a test can put it in a file and tell a kept achievement from one just earned.
const std::set<std::string> kWonQuickly = {"first_victory", "swift_victory", "no_atomic_victory",
                                           "unbeaten_victory"};

// A newline at the end of the text adds no empty last line, so the size is the number of lines the
// run printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The ids an `achievements` line says are earned; every achievement must be listed once.
std::set<std::string> EarnedIn(const std::string& line) {
  const nlohmann::json list = nlohmann::json::parse(line);
  std::set<std::string> earned, listed;
  for (const auto& item : list) {
    listed.insert(item.at("id").get<std::string>());
    if (item.at("earned").get<bool>()) earned.insert(item.at("id").get<std::string>());
  }
  // Counts distinct ids, so one listed twice cannot stand in for a missing one. It is an EXPECT
  // because googletest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(listed.size(), Achievements::All().size()) << line;
  return earned;
}

/// Files of the data folder other than the ones every run writes.
std::set<std::string> AsideFiles(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The name must begin with the record's file name and go on after it; the record itself does
    // not count.
    if (name.rfind(Achievements::kFileName, 0) == 0 && name != Achievements::kFileName) names.insert(name);
  }
  return names;
}

// Two runs share one data folder, so the file there is all that passes from the first to the
// second. The second run asks for the list before it plays, which shows what was read, and then
// wins the same way again, which must bring no new notice.
TEST(Achievements, AWinIsKeptAcrossRunsAndAnnouncedOnlyTheFirstTime) {
  TempFolder temp;
  const std::string data = temp / "data";
  const GameRun first = RunGame(temp, data, kQuickWin);
  ASSERT_EQ(first.status, 0) << first.errors;
  std::vector<std::string> lines = Lines(first.output);
  ASSERT_EQ(lines.size(), 2u) << first.output;
  EXPECT_NE(lines[0].find("Achievement earned: Conqueror, Blitz, Clean hands, Unbeaten"), std::string::npos)
      << lines[0];
  EXPECT_EQ(EarnedIn(lines[1]), kWonQuickly);

  const GameRun second = RunGame(temp, data, std::string("achievements\n") + kQuickWin);
  ASSERT_EQ(second.status, 0) << second.errors;
  lines = Lines(second.output);
  ASSERT_EQ(lines.size(), 3u) << second.output;
  EXPECT_EQ(EarnedIn(lines[0]), kWonQuickly) << "kept from the run before";
  EXPECT_EQ(lines[1].find("Achievement earned"), std::string::npos) << "announced again: " << lines[1];
  EXPECT_EQ(EarnedIn(lines[2]), kWonQuickly);
}

TEST(Achievements, AFileThatDoesNotReadIsSetAsideOrSkippedAndTheGameGoesOn) {
  struct Case {
    const char* name;
    const char* text;
    std::set<std::string> read;  // what the run finds earned before it plays
    bool setAside;
  };
  // The first four texts fail as a whole, by broken JSON or a wrong shape, and are set aside. The
  // last is sound JSON with a proper list, so only its unusable entries are dropped and the file
  // stays in use.
  const std::vector<Case> cases = {
      {"cut short", "{\"version\": 1, \"earned\": [\"first_vic", {}, true},
      {"not an object", "[\"first_victory\"]", {}, true},
      {"no list of earned ones", "{\"version\": 1, \"earned\": \"first_victory\"}", {}, true},
      {"binary", "\x89PNG\r\n\x1a\n\0\0", {}, true},
      {"odd entries are skipped",
       "{\"version\": 1, \"earned\": [7, null, \"hard_victory\", {}]}",
       {"hard_victory"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, otherwise files set aside by earlier cases would be
    // counted at the end of this one.
    TempFolder temp;
    const std::string data = temp / "data";
    fs::create_directories(data);
    WriteFile(data + "/" + Achievements::kFileName,
              std::string(c.text, std::char_traits<char>::length(c.text)));
    const GameRun run = RunGame(temp, data, std::string("achievements\n") + kQuickWin);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(EarnedIn(lines[0]), c.read);
    // What was read is joined by what the win earns: four ids after a file set aside, five in the
    // last case, where "hard_victory" must survive the write.
    std::set<std::string> after = kWonQuickly;
    after.insert(c.read.begin(), c.read.end());
    EXPECT_EQ(EarnedIn(lines[2]), after) << "a file of its own is begun";
    EXPECT_EQ(AsideFiles(data).size(), c.setAside ? 1u : 0u);
  }
}

TEST(Achievements, ANewerVersionsFileIsReadButNeverWrittenOverAndUnknownOnesAreKept) {
  TempFolder temp;
  const std::string data = temp / "data";
  fs::create_directories(data);
  const std::string path = data + "/" + Achievements::kFileName;
  // Carries a higher version, an id this game does not know and an extra key, so any rewrite by
  // this version would show as a changed text.
  const std::string newer =
      "{\"version\": 99, \"earned\": [\"first_victory\", \"a_later_one\"], \"more\": {}}";
  WriteFile(path, newer);
  GameRun run = RunGame(temp, data, kQuickWin);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadFile(path), newer);
  // The run wins as quickly as in the other tests, yet the three achievements missing from the
  // file are not listed as earned, since they could not be recorded. The unknown id is not listed
  // either.
  EXPECT_EQ(EarnedIn(Lines(run.output).back()), std::set<std::string>{"first_victory"});

  // This version's file with an id it does not know: a later version's, kept when it writes.
  WriteFile(path, "{\"version\": 1, \"earned\": [\"a_later_one\"]}");
  run = RunGame(temp, data, kQuickWin);
  ASSERT_EQ(run.status, 0) << run.errors;
  // Read from the file itself, because the console lists only the achievements this version knows
  // and would not show whether "a_later_one" was kept.
  const nlohmann::json kept = nlohmann::json::parse(ReadFile(path));
  const std::vector<std::string> ids = kept.at("earned").get<std::vector<std::string>>();
  // Compared as sets, so the order in which the ids are written does not matter.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()),
            (std::set<std::string>{"first_victory", "swift_victory", "no_atomic_victory", "unbeaten_victory",
                                   "a_later_one"}));
}

TEST(Achievements, AWriteThatFailsCostsTheRecordNotTheGame) {
  TempFolder temp;
  const std::string data = temp / "data";
  fs::create_directories(data + "/" + Achievements::kFileName);  // a folder where the file would go
  const GameRun run = RunGame(temp, data, std::string(kQuickWin) + "get GameScore.main.won\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 3u) << run.output;
  EXPECT_NE(lines[0].find("Achievement earned: Conqueror"), std::string::npos)
      << "the player still hears of it";
  // The list follows the record, not the notice: the win was announced, but nothing counts as
  // earned when it could not be written.
  EXPECT_TRUE(EarnedIn(lines[1]).empty());
  EXPECT_EQ(lines[2], "true");
  EXPECT_TRUE(fs::is_directory(data + "/" + Achievements::kFileName))
      << "what stood in the way is left alone";
}

TEST(Achievements, AReplayOfAWonGameEarnsNothing) {
  TempFolder temp;
  const std::string data = temp / "data";
  const std::string saved = temp / "won.tlsave";
  ASSERT_EQ(RunGame(temp, data, std::string(kQuickWin) + "run 10\nsave " + saved + "\n").status, 0);
  // The live win has just written its record. With that gone, anything found at the end could only
  // come from the replay.
  fs::remove(data + "/" + Achievements::kFileName);
  const GameRun run =
      RunGame(temp, data, "replay " + saved + "\nget GameScore.main.won\nrun 5\nachievements\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> lines = Lines(run.output);
  // Only `get` and `achievements` print. The five seconds run after the replay must earn nothing
  // either.
  ASSERT_EQ(lines.size(), 2u) << run.output;
  EXPECT_EQ(lines[0], "true") << "the replay reached the victory";
  EXPECT_TRUE(EarnedIn(lines[1]).empty());
  EXPECT_FALSE(fs::exists(data + "/" + Achievements::kFileName));
}

// googletest wants one fixture class for all tests of a suite, so this test cannot join the plain
// TESTs of Achievements and has a suite of its own.
class AchievementsOfACopy : public ConsoleGame {};

TEST_F(AchievementsOfACopy, ACopyThatReachesAVictoryEarnsNothing) {
  // The moves of kQuickWin, stopped after 60 seconds instead of 91, while the war is still
  // undecided. The snapshot must be taken before the victory, or the copy would start out already
  // won.
  Run({"scene Sandbox", "frame", "set Military.main.soldierCount 5000", "set Military.main.tankCount 400",
       "frame", "set UIManager.main.CurrentId \"J\"", "call CombatManager.main.DeclareWar()", "run 60"});
  ASSERT_FALSE(AchievementTracker::main->won);

  GameCopy copy;
  std::string error;
  ASSERT_TRUE(copy.Reset(Snapshot::Take(engine_), error)) << error;
  bool copyWon = false;
  std::vector<std::string> copyEarned;
  // The results are carried out through locals because inside the callback `main` stands for the
  // copy's objects, and after it for the live game's.
  copy.Run([&](Engine& game) {
    // 64 * 40 frames of 1/64 second make 40 seconds, the same stretch the forecast and the live
    // game run below. A 64th is exact in binary, so the sum does not drift.
    for (int frame = 0; frame < 64 * 40; ++frame) game.Frame(1.0f / 64);
    // The tracker must have seen the win as well. Otherwise an empty list would only show that it
    // had not noticed yet.
    copyWon = GameScore::main && GameScore::main->won && AchievementTracker::main->won;
    copyEarned = AchievementTracker::main->earned;
  });
  EXPECT_TRUE(copyWon) << "the copy reached the victory";
  EXPECT_TRUE(copyEarned.empty());
  // The console's forecast runs a copy past the victory too.
  Run({"forecast 40"});
  EXPECT_TRUE(EarnedIn(Run({"achievements"})).empty());
  EXPECT_FALSE(fs::exists(temp_ / ("data/" + std::string(Achievements::kFileName))));

  // The live game reaching the same victory earns.
  Run({"run 40"});
  EXPECT_TRUE(AchievementTracker::main->won);
  // Shows that this very game does earn once played live, so the empty lists above come from its
  // being a copy and not from the set-up.
  EXPECT_EQ(EarnedIn(Run({"achievements"})), kWonQuickly);
}

}  // namespace
}  // namespace tl::test
