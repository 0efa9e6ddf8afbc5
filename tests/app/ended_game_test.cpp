// Once the game is won or lost, it stands still behind its end panel: no
// timer, treasury, population, event or chart moves, at any speed, and a
// forecast of it returns with the game as it ended.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/real_game.h"
#include "app/console.h"
#include "lookahead/forecast.h"
#include "lookahead/game_history.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"

namespace tl {
namespace {

struct Ending {
  const char* what;
  std::vector<const char*> lines;  // console lines that bring the end panel up
};

const Ending kEndings[] = {
    {"a defeat: the treasury empty",
     {"run 20", "set Economy.main.Gold 0", "set Stability.main.gameWillEnd 2", "run 3"}},
    {"a victory: the capital taken",
     {"run 20", "set Military.main.soldierCount 90000", "set Military.main.atomicCount 20",
      "set UIManager.main.CurrentId \"J\"", "call CombatManager.main.DeclareWar()", "run 96"}},
};

/// The lines of the state that are not as they were, as they are now.
std::vector<std::string> Moved(const std::vector<std::string>& before,
                               const std::vector<std::string>& after) {
  std::vector<std::string> moved;
  for (size_t i = 0; i < after.size(); ++i)
    if (i >= before.size() || before[i] != after[i]) moved.push_back(after[i].substr(0, 160));
  if (before.size() != after.size())
    moved.push_back(std::to_string(before.size()) + " lines before, now " + std::to_string(after.size()));
  return moved;
}

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.what;
}

class EndedGameTest : public ::testing::TestWithParam<Ending> {
 protected:
  EndedGameTest() { test::OpenRealGame(temp); }

  void Play(const std::vector<const char*>& lines) {
    for (const char* line : lines) ASSERT_TRUE(console.Execute(line)) << line << "\n" << out.str();
  }

  test::TempFolder temp;
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  Console console{engine, out, &audio};
};

TEST_P(EndedGameTest, StandsStillBehindItsEndPanel) {
  Play({"seed 3", "scene Sandbox", "set Economy.main.policyIndex 0",
        "call Economy.main.ChangeEconomicGrowth()", "set PoliceRecruitmentBar:Scrollbar.value 0.3"});
  Play(GetParam().lines);
  ASSERT_TRUE(engine.scene().Find("EndGamePanel")->active()) << "the game did not end";
  Play({"speed 1", "frame"});  // the speed buttons show the speed the comparison ends at
  const double endedAt = Time::time();
  const std::vector<std::string> ended = DescribeState(engine);
  const size_t samples = GameHistory::main->time.size();

  Play({"run 30", "speed 3", "run 30", "speed 1", "frame"});
  EXPECT_EQ(Time::time(), endedAt);
  EXPECT_EQ(GameHistory::main->time.size(), samples) << "the charts went on";
  EXPECT_TRUE(engine.scene().Find("EndGamePanel")->active());
  EXPECT_EQ(Moved(ended, DescribeState(engine)), std::vector<std::string>{});

  Forecast ahead(engine, 10, 1.0f / 64);
  ahead.Finish();
  ASSERT_EQ(ahead.series().time.size(), 10u);
  EXPECT_EQ(ahead.series().time.front(), ahead.series().time.back());
  EXPECT_EQ(ahead.series().gold.front(), ahead.series().gold.back());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedGameTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return info.index == 0 ? "Defeat" : "Victory"; });

// A new game after an ending runs again.
TEST_F(EndedGameTest, ANewSceneRunsAgain) {
  Play({"scene Sandbox", "frame", "set Economy.main.Gold 0", "set Stability.main.gameWillEnd 1", "run 2"});
  ASSERT_TRUE(Time::standingStill());
  Play({"scene Sandbox", "run 1"});
  EXPECT_FALSE(Time::standingStill());
  EXPECT_GT(Time::time(), 0.9);
}

}  // namespace
}  // namespace tl
