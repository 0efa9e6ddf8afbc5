// The decision log: what each decision changed at once, which decisions
// offer a snapshot to take back, and the log's bound.

#include "services/decision_log.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"

namespace tl::test {
namespace {

class DecisionLogTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    log = Add<DecisionLog>(Make("History"));
    BringAlive();
    log->readFigures = [this] { return figures; };
  }
  void TearDown() override { scene().ClearForSceneChange(); }

  DecisionLog* log = nullptr;
  NationFigures figures{1000, 5000, 40, 20, 10};
};

TEST_F(DecisionLogTest, ADecisionRecordsWhatItChangedSinceTheMomentBefore) {
  DecisionLog::Before();
  figures.gold -= 500;
  figures.power += 2;
  DecisionLog::Note(DecisionKind::Policy, "agriculture_big");

  // Nothing marked before: no change can be told.
  figures.gold += 50;
  DecisionLog::Note(DecisionKind::Trade, "Brightfield");

  // A mark from an earlier frame is stale: the frames between changed things too.
  DecisionLog::Before();
  Frame();
  figures.stability -= 10;
  DecisionLog::Note(DecisionKind::Event, "event_plague_yes", DecisionChoice::Accepted);

  ASSERT_EQ(log->decisions.size(), 3u);
  const Decision& policy = log->decisions[0];
  EXPECT_EQ(policy.kind, DecisionKind::Policy);
  EXPECT_EQ(policy.subject, "agriculture_big");
  EXPECT_FLOAT_EQ(policy.gold, -500);
  EXPECT_FLOAT_EQ(policy.power, 2);
  EXPECT_FLOAT_EQ(policy.population, 0);
  EXPECT_FLOAT_EQ(log->decisions[1].gold, 0);
  EXPECT_FLOAT_EQ(log->decisions[2].stability, 0);
  EXPECT_EQ(log->decisions[2].choice, DecisionChoice::Accepted);
  EXPECT_GT(log->decisions[2].time, log->decisions[0].time);
}

TEST_F(DecisionLogTest, OnlyAPlayersDecisionOffersASnapshotToTakeBack) {
  DecisionLog::Before();
  DecisionLog::Note(DecisionKind::War, "Brightfield");
  DecisionLog::Before(false);  // the battle's result is the game's, not the player's
  DecisionLog::Note(DecisionKind::Battle, "Brightfield", DecisionChoice::Won);
  EXPECT_EQ(engine.keptSnapshots(), 1u);

  // Only the newest few are kept.
  log->keptSnapshots = 2;
  for (int i = 0; i < 4; ++i) DecisionLog::Before();
  EXPECT_EQ(engine.keptSnapshots(), 2u);
}

TEST_F(DecisionLogTest, TheOldestDecisionsGoBeyondTheBound) {
  log->maxDecisions = 3;
  for (int i = 0; i < 5; ++i) DecisionLog::Note(DecisionKind::Bar, "police", DecisionChoice::None, i / 10.0f);
  ASSERT_EQ(log->decisions.size(), 3u);
  EXPECT_FLOAT_EQ(log->decisions.front().value, 0.2f);
  EXPECT_FLOAT_EQ(log->decisions.back().value, 0.4f);
}

TEST_F(DecisionLogTest, ASceneWithoutALogIgnoresDecisions) {
  scene().ClearForSceneChange();
  ASSERT_EQ(DecisionLog::main, nullptr);
  DecisionLog::Before();
  DecisionLog::Note(DecisionKind::Policy, "agriculture_big");
}

}  // namespace
}  // namespace tl::test
