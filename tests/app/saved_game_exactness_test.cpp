// A game saved at any frame, thrown away, loaded into a fresh engine and
// continued reaches the very state of the same game played without a stop.
// Kept in memory (a take back, a forecast's copy): every declared field of
// every object, the clock and the random generator. Through a file, which
// keeps the game's state and builds today's screen for it: every field of
// the game and everything the player can see.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/save_file.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"

namespace tl {
namespace {

// A short game through the situations where hidden state would show: the
// chest falling and lying on the ground, an event panel open, a politician's
// effect, the army on its march, a plague counting down, a paused game.
// "save WHAT" marks a save point; "expect PATH VALUE" checks that the point
// still shows what it names (so a rebalanced scene cannot hollow the test).
const char* const kGame = R"(scene Sandbox
frame
tap PauseButton
frame
tap PauseSpeed3
frame
tap EconomyTab
frame
tap AgricultureButton
tap DecideBuyButton
tap PoliticiansTab
frame
tap PoliticianUlvaneBuy
run 2
tap MapTab
frame
set TaxChest:TaxManager.timer 0.05
frame 6
save the chest falling
expect TaxChest:RigidBody2D.bodyType "Dynamic"
frame 20
tap TaxChest 3
run 0.5
save the chest lying on the ground
expect TaxChest:TaxManager.canBeCollected true
tap TaxChest 40
run 26
tap EventSlot0Button
frame
save an event open
expect EventsPanel.active true
tap EventAcceptButton
frame
set Military.main.soldierCount 5000
set Military.main.tankCount 40
run 1
tap B
call UIManager.main.OpenThisIfIHaveBorder(WarInfoPanel)
call CombatManager.main.DeclareWar()
call UIManager.main.CloseThis(WarInfoPanel)
run 3
save the army on its march
expect CombatManager.main.armyGoingToTarget true
run 40
tap BattleEndOk
frame
set Stability.main.doctorCount 0
set DoctorRecruitmentBar:Scrollbar.value 0
run 4
save the plague counting down
expect Stability.main.isPlagueStarted false
tap PauseButton
frame
save a paused game
expect Time.timeScale 0
frame 30
tap PauseResumeButton
frame
run 30
)";

struct Game {
  std::vector<std::string> lines;
  struct Point {
    size_t line;  // saved before this line runs
    std::string what;
  };
  std::vector<Point> savePoints;
};

Game ReadGame() {
  Game game;
  std::istringstream text(kGame);
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("save ", 0) == 0)
      game.savePoints.push_back({game.lines.size(), line.substr(5)});
    else
      game.lines.push_back(line);
  }
  return game;
}

/// One fresh engine of the real game, headless.
class Session {
 public:
  Session() : console_(engine_, out_, &audio_) {}

  /// Runs lines [from, to): "expect PATH VALUE" compares a value and fails the test when it differs.
  void Play(const std::vector<std::string>& lines, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const std::string& line = lines[i];
      if (line.rfind("expect ", 0) == 0) {
        std::string rest = line.substr(7);
        size_t blank = rest.find(' ');
        out_.str("");
        console_.Execute("get " + rest.substr(0, blank));
        EXPECT_EQ(out_.str(), rest.substr(blank + 1) + "\n") << "the save point before line " << i;
        continue;
      }
      out_.str("");
      if (!console_.Execute(line)) ADD_FAILURE() << line << ": " << out_.str();
    }
  }

  Engine& engine() { return engine_; }

 private:
  SilentAudioOutput audio_;
  Engine engine_{audio_};
  std::ostringstream out_;
  Console console_;
};

/// Where two descriptions of the game first differ, or "" when they agree.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& got) {
  for (size_t i = 0; i < expected.size() && i < got.size(); ++i)
    if (expected[i] != got[i]) return "expected  " + expected[i] + "\n got      " + got[i];
  if (expected.size() != got.size())
    return "expected " + std::to_string(expected.size()) + " lines, got " + std::to_string(got.size());
  return {};
}

class SavedGameExactness : public ::testing::Test {
 protected:
  void SetUp() override { test::OpenRealGame(temp_); }

  test::TempFolder temp_;
};

/// One way to keep a game, for taking it up again later.
struct Keeping {
  const char* what;
  std::function<Snapshot(const Engine&)> keep;
  bool seenOnly;  // compare what the file keeps and the player sees, not closed panels' words
};

/// The game written as a file's bytes and read back.
Snapshot ThroughAFile(const Snapshot& taken) {
  const std::string bytes = SaveFile::Encode(taken, {});
  Snapshot snapshot;
  nlohmann::ordered_json about;
  std::string error;
  EXPECT_EQ(SaveFile::Decode(bytes, &snapshot, about, error), SaveFile::Problem::None) << error;
  return snapshot;
}

TEST_F(SavedGameExactness, AGameSavedLoadedAndContinuedEndsAsOnePlayedThrough) {
  const Game game = ReadGame();
  ASSERT_GE(game.savePoints.size(), 5u);

  const Keeping ways[] = {
      {"in memory", [](const Engine& engine) { return Snapshot::Take(engine); }, false},
      {"through a file", [](const Engine& engine) { return ThroughAFile(Snapshot::TakeState(engine)); },
       true},
      // What a file of the first format goes through: the whole scene migrated to the state.
      {"through a file from the whole scene",
       [](const Engine& engine) { return ThroughAFile(Snapshot::Take(engine)); }, true},
  };
  for (const Keeping& way : ways) {
    SCOPED_TRACE(way.what);
    Random::Seed(11);
    std::vector<std::string> unbroken;
    {
      Session session;
      session.Play(game.lines, 0, game.lines.size());
      unbroken = DescribeState(session.engine(), way.seenOnly);
    }

    for (const Game::Point& point : game.savePoints) {
      SCOPED_TRACE("saved with " + point.what);
      Random::Seed(11);
      Snapshot snapshot;
      {
        Session before;
        before.Play(game.lines, 0, point.line);
        snapshot = way.keep(before.engine());
      }
      Random::Seed(999);  // the saved game brings its own generator back
      Session after;
      std::string error;
      ASSERT_TRUE(Snapshot::Restore(after.engine(), snapshot, error)) << error;
      after.Play(game.lines, point.line, game.lines.size());
      std::vector<std::string> continued = DescribeState(after.engine(), way.seenOnly);
      EXPECT_EQ(FirstDifference(unbroken, continued), "");
      EXPECT_EQ(StateHash(continued), StateHash(unbroken));
    }
  }
}

}  // namespace
}  // namespace tl
