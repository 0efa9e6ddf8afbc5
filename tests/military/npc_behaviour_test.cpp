// Townspeople: a roll every second of game time decides whether the figure
// walks, the walk stays inside its walk area, and a paused game freezes both.

#include "military/npc_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../support/game_scene_fixture.h"
#include "military/walk_area.h"
#include "runtime/animator.h"
#include "runtime/random.h"

namespace tl::test {
namespace {

constexpr float kFrame = 1.f / 64;

/// A walk area from x -9.6 to 9.6 and one figure at (2, 1).
class NpcBehaviourTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(11);
    area = Make("WalkArea");
    Add<WalkArea>(area)->halfWidth = 9.6f;
    figure = Make("Townsperson");
    figure->SetPosition({2, 1, 0});
    animator = Add<Animator>(figure);
    npc = Add<NpcBehaviour>(figure);
    npc->walkArea = area->GetComponent<WalkArea>();
    BringAlive();
    Frame(1, kFrame);
  }
  void TearDown() override {
    scene().ClearForSceneChange();
    Time::SetTimeScale(1);
  }

  /// Fixes this second's roll; the next one comes about a second later.
  void Roll(int32_t roll, int32_t direction) {
    npc->_rand = roll;
    npc->_randMovement = direction;
  }
  /// Runs until the repeating roll has just come, so a fixed roll lasts almost a second.
  void NextSecond() {
    npc->_rand = -1;
    for (int i = 0; i < 128 && npc->_rand == -1; ++i) Frame(1, kFrame);
    ASSERT_NE(npc->_rand, -1) << "no roll within two seconds";
  }
  void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

  GameObject* area = nullptr;
  GameObject* figure = nullptr;
  Animator* animator = nullptr;
  NpcBehaviour* npc = nullptr;
};

TEST_F(NpcBehaviourTest, StartTakesThePlaceTheViewEdgesAndTheFirstRoll) {
  EXPECT_EQ(npc->_animator.get(), animator);
  EXPECT_FLOAT_EQ(npc->xMin, -9.6f);
  EXPECT_FLOAT_EQ(npc->xMax, 9.6f);
  EXPECT_FLOAT_EQ(npc->_pos.y, 1);
  EXPECT_FLOAT_EQ(npc->_pos.z, 1);
  EXPECT_GE(npc->_rand, 0);
  EXPECT_LE(npc->_rand, 9);
  // The ends are those of the area at the start, even when it moves on.
  area->SetPosition({50, 0, 0});
  Run(2);
  EXPECT_FLOAT_EQ(npc->xMax, 9.6f);
}

TEST_F(NpcBehaviourTest, AFigureWalksAboutOneSecondInTenInEveryDirection) {
  int walking = 0;
  std::set<int32_t> directions;
  const int seconds = 3000;
  for (int s = 0; s < seconds; ++s) {
    Frame(2, 0.5f);
    if (npc->_rand == 9) ++walking;
    EXPECT_GE(npc->_rand, 0);
    EXPECT_LE(npc->_rand, 9);
    directions.insert(npc->_randMovement);
  }
  EXPECT_NEAR(static_cast<float>(walking) / seconds, 0.1f, 0.02f);
  EXPECT_EQ(directions, (std::set<int32_t>{-1, 0, 1}));
}

TEST_F(NpcBehaviourTest, AWalkMovesOneUnitASecondWithTheWalkingAnimation) {
  struct Case {
    const char* what;
    int32_t roll, direction;
    float movedBy;  // after half a second
    bool walking;
  };
  const Case cases[] = {
      {"walks right", 9, 1, 0.5f, true},          {"walks left", 9, -1, -0.5f, true},
      {"walks on the spot", 9, 0, 0, true},       {"stands", 8, 1, 0, false},
      {"stands on a zero roll", 0, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextSecond();
    const float from = figure->position().x;
    Roll(c.roll, c.direction);
    Run(0.5f);
    // The figure is placed before each step, so it shows the place of the frame before.
    EXPECT_NEAR(figure->position().x - from, c.movedBy, 2 * kFrame);
    EXPECT_NEAR(npc->_pos.x - from, c.movedBy, 1e-3);
    EXPECT_EQ(animator->GetBool("isWalking"), c.walking);
  }
}

TEST_F(NpcBehaviourTest, AFigureAtAViewEdgeStaysThere) {
  struct Case {
    const char* what;
    float startX;
    int32_t direction;
    float endX;
  };
  const Case cases[] = {
      {"right edge walking out", 9.4f, 1, 9.6f},
      {"left edge walking out", -9.4f, -1, -9.6f},
      {"right edge walking back in", 9.6f, -1, 8.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextSecond();
    npc->_pos.x = c.startX;
    Roll(9, c.direction);
    Run(0.8f);
    EXPECT_NEAR(figure->position().x, c.endX, 2 * kFrame);
    EXPECT_GE(figure->position().x, -9.6f);
    EXPECT_LE(figure->position().x, 9.6f);
  }
}

TEST_F(NpcBehaviourTest, APausedGameFreezesTheWalkAndTheRoll) {
  NextSecond();
  Run(0.2f);
  Roll(42, 1);  // walks, and no draw gives 42, so a new roll shows
  Time::SetTimeScale(0);
  const float x = figure->position().x;
  Run(5);
  EXPECT_FLOAT_EQ(figure->position().x, x);
  EXPECT_EQ(npc->_rand, 42);

  // Back at normal speed the walk goes on, and the roll comes when the rest of its second is up.
  Time::SetTimeScale(1);
  Run(0.5f);
  EXPECT_GT(figure->position().x, x + 0.4f);
  EXPECT_EQ(npc->_rand, 42);
  Run(0.4f);
  EXPECT_NE(npc->_rand, 42);
}

}  // namespace
}  // namespace tl::test
