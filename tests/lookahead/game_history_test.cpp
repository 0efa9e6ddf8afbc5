// The game's history: sampled on game time from the managers' figures,
// bounded by thinning, and feeding the decision log its figures.

#include "lookahead/game_history.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"
#include "economy/economy.h"
#include "economy/population.h"
#include "military/military.h"
#include "runtime/time.h"
#include "society/stability.h"

namespace tl::test {
namespace {

class GameHistoryTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameObject* managers = Make("Managers", nullptr, false);  // hidden: their own frames move nothing
    economy = Add<Economy>(managers);
    population = Add<Population>(managers);
    stability = Add<Stability>(managers);
    military = Add<Military>(managers);
    GameObject* object = Make("History");
    log = Add<DecisionLog>(object);
    history = Add<GameHistory>(object);
    history->sampleEvery = 2;
    BringAlive();
    Time::ResetSceneClock();
  }
  void TearDown() override {
    scene().ClearForSceneChange();
    Time::SetTimeScale(1);
  }

  Economy* economy = nullptr;
  Population* population = nullptr;
  Stability* stability = nullptr;
  Military* military = nullptr;
  DecisionLog* log = nullptr;
  GameHistory* history = nullptr;
};

TEST_F(GameHistoryTest, SamplesTheFiguresEveryFewSecondsOfGameTime) {
  economy->SetGold(1234);
  stability->stabilityPercentage = 61;
  stability->crimePercentage = 12;
  military->soldierCount = 1000;
  Frame(1, 0.5f);  // t = 0.5: the first sample
  Frame(3, 0.5f);  // t = 2: the second
  Time::SetTimeScale(0);
  Frame(20, 0.5f);  // paused: no game time, no samples
  Time::SetTimeScale(1);
  Frame(4, 0.5f);  // t = 4: the third

  EXPECT_EQ(history->time, (std::vector<float>{0.5f, 2, 4}));
  EXPECT_EQ(history->gold, (std::vector<float>{1234, 1234, 1234}));
  EXPECT_FLOAT_EQ(history->stability[0], 61);
  EXPECT_FLOAT_EQ(history->crime[0], 12);
  EXPECT_FLOAT_EQ(history->population[0], population->TotalPopulation());
  // The power of the forces as they stand, not the value of the last frame.
  EXPECT_FLOAT_EQ(history->power[0], military->ComputePower());
  EXPECT_GT(history->power[0], 0);
}

TEST_F(GameHistoryTest, ALongGameKeepsItsWholeSpanWithinTheBound) {
  history->maxSamples = 8;
  Frame(1000, 1.0f);
  ASSERT_LE(history->time.size(), 8u);
  ASSERT_GE(history->time.size(), 4u);
  EXPECT_FLOAT_EQ(history->time.front(), 1);  // the first sample of the game stays
  EXPECT_GE(history->time.back(), 1000 - history->sampleEvery);
  for (size_t i = 1; i < history->time.size(); ++i) EXPECT_LT(history->time[i - 1], history->time[i]);
  for (const std::vector<float>* series :
       {&history->gold, &history->population, &history->stability, &history->crime, &history->power})
    EXPECT_EQ(series->size(), history->time.size());
}

TEST_F(GameHistoryTest, TheDecisionLogMeasuresWithTheHistorysFigures) {
  Frame();
  economy->SetGold(800);
  DecisionLog::Before();
  economy->SetGold(300);
  military->tankCount += 2;
  DecisionLog::Note(DecisionKind::Trade, "Brightfield");
  ASSERT_EQ(log->decisions.size(), 1u);
  EXPECT_FLOAT_EQ(log->decisions[0].gold, -500);
  EXPECT_GT(log->decisions[0].power, 0);
}

}  // namespace
}  // namespace tl::test
