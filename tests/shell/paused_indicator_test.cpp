// The mark on the game screen that tells a paused game from a frozen one.

#include "shell/paused_indicator.h"

#include <gtest/gtest.h>

#include <vector>

#include "../support/game_scene_fixture.h"
#include "runtime/time.h"

namespace tl::test {
namespace {

class PausedIndicatorTest : public GameSceneFixture {
 protected:
  ~PausedIndicatorTest() override { Time::SetTimeScale(1); }
};

TEST_F(PausedIndicatorTest, TheBadgeShowsExactlyWhileTimeStandsStill) {
  GameObject* hud = MakeWidget("Hud");
  GameObject* badge =
      MakeWidget("Badge", hud);  // shown in the scene data by mistake: the first frame hides it
  Add<PausedIndicator>(hud)->badge = badge;
  BringAlive();

  struct Step {
    float speed;
    bool shown;
  };
  const std::vector<Step> steps = {{1, false}, {0, true}, {0, true}, {3, false}, {0, true}, {2, false}};
  for (size_t i = 0; i < steps.size(); ++i) {
    Time::SetTimeScale(steps[i].speed);
    Frame();
    EXPECT_EQ(badge->active(), steps[i].shown) << "step " << i << " at speed " << steps[i].speed;
  }
}

TEST_F(PausedIndicatorTest, WithoutABadgeOrAfterItIsGoneNothingFails) {
  GameObject* hud = MakeWidget("Hud");
  GameObject* badge = MakeWidget("Badge", hud);
  auto* indicator = Add<PausedIndicator>(hud);
  indicator->badge = badge;
  BringAlive();
  Time::SetTimeScale(0);
  Frame();
  scene().Remove(badge);
  scene().FlushRemovals();
  Frame();
  EXPECT_FALSE(indicator->badge);
  EXPECT_TRUE(Log::TakeNew().empty());
}

}  // namespace
}  // namespace tl::test
