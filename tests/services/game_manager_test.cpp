// The new-game record: the first one of the run stays.

#include "services/game_manager.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"

namespace tl::test {
namespace {

using GameManagerTest = GameSceneFixture;

TEST_F(GameManagerTest, SecondRecordRemovesItselfAndTheFirstKeepsItsChoices) {
  GameManager* first = Add<GameManager>(Make("GameManager"));
  BringAlive();
  EXPECT_EQ(GameManager::instance, first);
  EXPECT_EQ(first->tankMultiplier, 1);
  EXPECT_FALSE(first->secretCharacters);
  first->leaderName = "Mira Sol";
  first->planeMultiplier = 3;

  // The clear stands for a scene change. The first record outlives it, so the second one meets it
  // when it comes alive.
  scene().ClearForSceneChange();
  GameManager* second = Add<GameManager>(Make("GameManager"));
  second->leaderName = "Scene default";
  BringAlive();
  Frame();

  // The search finds just the first record, so the second was removed, not merely passed over; its
  // pointer must not be used from here on.
  EXPECT_EQ(GameManager::instance, first);
  EXPECT_EQ(scene().FindAll<GameManager>(true), std::vector<GameManager*>{first});
  EXPECT_EQ(first->leaderName, "Mira Sol");
  EXPECT_EQ(first->planeMultiplier, 3);
}

}  // namespace
}  // namespace tl::test
