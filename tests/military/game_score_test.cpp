// The score rule: a win beats any defeat and a faster win beats a slower one;
// a defeat earns more the longer the nation held out; the parts are capped
// where the rule caps them, and the level weighs the whole.

#include "military/game_score.h"

#include <gtest/gtest.h>

namespace tl::test {
namespace {

ScoreStanding Standing(bool won, float seconds, int32_t lands = 10, float stability = 50, float gold = 3000,
                       float factor = 1) {
  return {won, seconds, lands, stability, gold, factor};
}

int32_t Total(const ScoreStanding& s) {
  return GameScore::Reckon(s).Total();
}

TEST(GameScoreTest, OrdersGamesAsAPlayerWould) {
  struct Case {
    const char* why;
    ScoreStanding better, worse;
  };
  const Case cases[] = {
      {"a faster win", Standing(true, 1200), Standing(true, 2400)},
      {"the slowest win over the best defeat", Standing(true, 7200, 10, 0, 0),
       Standing(false, 7200, 9, 100, 100000)},
      {"a defeat held out longer", Standing(false, 1800, 3), Standing(false, 600, 3)},
      {"more lands", Standing(false, 600, 5), Standing(false, 600, 2)},
      {"higher stability", Standing(false, 600, 2, 80), Standing(false, 600, 2, 20)},
      {"a fuller treasury", Standing(false, 600, 2, 50, 4000), Standing(false, 600, 2, 50, 100)},
      {"Hard over Normal", Standing(true, 1200, 10, 50, 3000, 1.5f), Standing(true, 1200)},
      {"Normal over Easy", Standing(true, 1200), Standing(true, 1200, 10, 50, 3000, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_GT(Total(c.better), Total(c.worse));
  }
}

TEST(GameScoreTest, PartsAndTheirLimits) {
  const ScoreParts win = GameScore::Reckon(Standing(true, 1200, 10, 55, 5520));
  EXPECT_EQ(win.victory, 2500);
  EXPECT_EQ(win.time, 7200);  // three points for every second under the hour
  EXPECT_EQ(win.lands, 1000);
  EXPECT_EQ(win.stability, 275);
  EXPECT_EQ(win.treasury, 276);
  EXPECT_EQ(win.difficulty, 0);
  EXPECT_EQ(win.Total(), 11251);

  // Past the hour a win earns no time points, and no part goes below 0 or past its cap.
  const ScoreParts late = GameScore::Reckon(Standing(true, 9000, -2, 140, 1e9f));
  EXPECT_EQ(late.time, 0);
  EXPECT_EQ(late.lands, 0);
  EXPECT_EQ(late.stability, 500);
  EXPECT_EQ(late.treasury, 1000);
  const ScoreParts broke = GameScore::Reckon(Standing(false, -5, 1, -30, -10));
  EXPECT_EQ(broke.time, 0);
  EXPECT_EQ(broke.stability, 0);
  EXPECT_EQ(broke.treasury, 0);

  // The level's part is what its weight adds to (or takes from) the rest.
  const ScoreParts hard = GameScore::Reckon(Standing(true, 1200, 10, 55, 5520, 1.5f));
  EXPECT_EQ(hard.difficulty, 5626);  // half of 11251, halves away from 0
  EXPECT_EQ(GameScore::Reckon(Standing(true, 1200, 10, 55, 5520, 0.5f)).difficulty, -5626);
}

}  // namespace
}  // namespace tl::test
