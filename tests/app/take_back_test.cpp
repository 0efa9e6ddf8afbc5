// Taking a decision back returns the game to the moment before it, random
// generator and all: repeating the decision then plays out exactly as the game
// that never took it back, and a take-back with nothing kept says so.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/snapshot.h"

namespace tl {
namespace {

class TakeBackTest : public ::testing::Test {
 protected:
  TakeBackTest() { test::OpenRealGame(temp); }

  /// A new game up to the moment of declaring war on a stronger neighbour.
  void UpToTheWar() {
    Run("seed 5");
    Run("scene Sandbox");
    Run("run 3");
    Run("set Economy.main.Gold 3000");
    Run("tap EconomyTab");
    Run("tap AgricultureButton");
    Run("frame");
    Run("tap DecideBuyButton");
    Run("tap MapTab");
    Run("run 2");
    Run("set UIManager.main.CurrentId \"B\"");
  }
  /// Declares the war and plays on past the battle, which a defeat decides with a draw.
  void WarAndBattle() {
    Run("call CombatManager.main.DeclareWar()");
    Run("run 100");
  }

  std::string Run(const std::string& line) {
    out.str("");
    console.Execute(line);
    return out.str();
  }
  uint64_t Hash() const { return StateHash(DescribeState(engine)); }

  test::TempFolder temp;
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  Console console{engine, out, &audio};
};

TEST_F(TakeBackTest, ATakenBackDecisionRepeatedEndsAsTheGameThatNeverTookItBack) {
  UpToTheWar();
  WarAndBattle();
  ASSERT_NE(Run("decisions").find("\"Lost\""), std::string::npos)
      << "the battle must be a defeat, which draws";
  const uint64_t unbroken = Hash();

  UpToTheWar();
  const uint64_t beforeWar = Hash();
  WarAndBattle();
  EXPECT_EQ(Run("takeback"), "");  // the battle is the game's: the war is what goes back
  EXPECT_EQ(Hash(), beforeWar);
  EXPECT_EQ(Run("get CombatManager.main.armyGoingToTarget"), "false\n");
  WarAndBattle();
  EXPECT_EQ(Hash(), unbroken);
}

TEST_F(TakeBackTest, EachTakeBackGoesOneDecisionFurtherUntilNoneIsLeft) {
  UpToTheWar();
  Run("call CombatManager.main.DeclareWar()");
  EXPECT_EQ(engine.keptSnapshots(), 2u);  // the policy and the war
  Run("takeback");
  Run("takeback");
  EXPECT_EQ(Run("get Economy.main._policy"), "\"None\"\n");
  EXPECT_EQ(Run("decisions"), "[]\n");
  EXPECT_EQ(Run("takeback"), "error: takeback: there is no decision to take back\n");

  // A new game forgets what the last one kept.
  Run("call CombatManager.main.DeclareWar()");
  Run("scene Sandbox");
  EXPECT_EQ(engine.keptSnapshots(), 0u);

  // So does a loaded one: taking back after a load must not reach the game before it.
  const std::string saved = (temp.path() / "kept.tlsave").string();
  EXPECT_EQ(Run("save " + saved), "");
  UpToTheWar();
  ASSERT_GT(engine.keptSnapshots(), 0u);
  EXPECT_EQ(Run("load " + saved), "");
  EXPECT_EQ(engine.keptSnapshots(), 0u);
  EXPECT_EQ(Run("takeback"), "error: takeback: there is no decision to take back\n");
}

TEST_F(TakeBackTest, TheTakeBackButtonWaitsForTheNextFrame) {
  UpToTheWar();
  Run("call DecisionLog.main.TakeBack()");
  // Still the scene the button belongs to until the frame begins.
  EXPECT_EQ(Run("get Economy.main._policy"), "\"Agriculture\"\n");
  Run("frame");
  EXPECT_EQ(Run("get Economy.main._policy"), "\"None\"\n");
}

}  // namespace
}  // namespace tl
