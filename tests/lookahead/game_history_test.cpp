// The game's history: sampled on game time from the managers' figures,
// bounded by thinning, and feeding the decision log its figures.

#include "lookahead/game_history.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../support/game_scene_fixture.h"
#include "economy/economy.h"
#include "economy/population.h"
#include "military/military.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "screen/history_charts.h"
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

TEST_F(GameHistoryTest, TheChartNamesItsMarksAndShowsWhichFigureIsPicked) {
  GameObject* card = MakeWidget("Card");
  auto* charts = Add<HistoryCharts>(card);
  charts->chart = Add<LineChart>(MakeWidget("Chart", card));
  charts->showMarks = true;
  charts->selectedSprite = Sprite{"ui/tab_active"};
  charts->unselectedSprite = Sprite{"ui/button"};
  for (int i = 0; i < 5; ++i) {
    GameObject* button = MakeWidget("Figure" + std::to_string(i), card);
    charts->figureButtons.push_back(Add<Image>(button));
    charts->figureCaptions.push_back(Add<Label>(MakeWidget("Caption" + std::to_string(i), button)));
  }
  for (int i = 0; i < 3; ++i) Frame();
  // An event by the button pressed, a war by its land; a bar leaves no mark.
  log->decisions = {{}, {}, {}};
  log->decisions[0].kind = DecisionKind::Event;
  log->decisions[0].subject = "agriculture";  // any text key: the button's words
  log->decisions[1].kind = DecisionKind::War;
  log->decisions[1].subject = "Coldbrook";
  log->decisions[2].kind = DecisionKind::Bar;
  charts->ShowFigure(2);

  const LineChart& drawn = *charts->chart;
  ASSERT_EQ(drawn.marks.size(), 2u);
  EXPECT_EQ(drawn.marks[0].label, "Agriculture");
  EXPECT_EQ(drawn.marks[1].label, "Coldbrook");
  // Stability is a share: its axis never passes 0..100.
  EXPECT_EQ(drawn.yFloor, 0);
  EXPECT_EQ(drawn.yCeiling, 100);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(charts->figureButtons[i]->sprite.name, i == 2 ? "ui/tab_active" : "ui/button");
    EXPECT_EQ(charts->figureCaptions[i]->color,
              i == 2 ? charts->selectedTextColor : charts->unselectedTextColor);
  }
  charts->ShowFigure(0);  // gold has no bound
  EXPECT_TRUE(std::isnan(drawn.yCeiling));
  EXPECT_EQ(charts->figureButtons[2]->sprite.name, "ui/button");
}

}  // namespace
}  // namespace tl::test
