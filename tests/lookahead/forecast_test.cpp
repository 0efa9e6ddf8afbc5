// The forecast runs a copy of the game ahead with the same dice and the same
// rules: left alone, the live game then does exactly what it foretold, the
// live game is untouched by it, and a forecast run in slices between live
// frames comes out as one run at once.

#include "lookahead/forecast.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/real_game.h"
#include "app/console.h"
#include "economy/economy.h"
#include "economy/population.h"
#include "events/politician.h"
#include "lookahead/game_copy.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"
#include "services/notice_log.h"
#include "shell/first_game_guide.h"
#include "society/stability.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 64;

class ForecastTest : public ::testing::Test {
 protected:
  ForecastTest() {
    test::OpenRealGame(temp);
    // A game that moves: a policy earning, the bars draining, crime and stability drifting,
    // the event countdowns and the tax chest's timers running.
    for (const char* line :
         {"seed 9", "scene Sandbox", "run 4", "set Economy.main.Gold 2500", "set Economy.main.policyIndex 0",
          "call Economy.main.ChangeEconomicGrowth()", "set PoliceRecruitmentBar:Scrollbar.value 0.4",
          "set SoldierRecruitmentBar:Scrollbar.value 0.2", "run 30"})
      console.Execute(line);
  }

  test::TempFolder temp;
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  Console console{engine, out, &audio};
};

TEST_F(ForecastTest, LeftAloneTheGameDoesWhatTheForecastSaid) {
  const uint64_t before = StateHash(DescribeState(engine));
  Forecast ahead(engine, 60, kFrame);
  ahead.Finish();
  ASSERT_EQ(ahead.error(), "");
  EXPECT_EQ(StateHash(DescribeState(engine)), before) << "the forecast changed the live game";

  const ForecastSeries& s = ahead.series();
  ASSERT_EQ(s.time.size(), 60u);
  for (size_t second = 0; second < 60; ++second) {
    for (int i = 0; i < 64; ++i) engine.Frame(kFrame);
    SCOPED_TRACE(testing::Message() << "second " << second + 1);
    ASSERT_EQ(s.time[second], Time::time());
    ASSERT_EQ(s.gold[second], Economy::main->Gold());
    ASSERT_EQ(s.population[second], Population::main->TotalPopulation());
    ASSERT_EQ(s.stability[second], Stability::main->stabilityPercentage);
    ASSERT_EQ(s.crime[second], Stability::main->crimePercentage);
  }
}

TEST_F(ForecastTest, InSlicesBetweenLiveFramesItComesOutAsOneRun) {
  Forecast whole(engine, 20, kFrame);
  whole.Finish();

  NoticeLog::TakeNew();
  audio.TakeHeard();
  Forecast sliced(engine, 20, kFrame);
  int slices = 0;
  while (!sliced.Advance(97)) {
    engine.Frame(kFrame);  // the live game goes on between slices
    ++slices;
  }
  EXPECT_GT(slices, 5);
  EXPECT_EQ(sliced.series().gold, whole.series().gold);
  EXPECT_EQ(sliced.series().crime, whole.series().crime);
  // The copy's sounds and notices stay with the copy.
  EXPECT_TRUE(audio.TakeHeard().empty());
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
}

TEST_F(ForecastTest, AChangeMadeOnTheCopyShowsItsRealAlternative) {
  const float gold = Economy::main->Gold();
  Forecast asIs(engine, 30, kFrame);
  asIs.Finish();
  Forecast spending(engine, 30, kFrame,
                    [](Engine&) { Economy::main->SetGold(Economy::main->Gold() - 1000); });
  spending.Finish();
  EXPECT_LT(spending.series().gold.back(), asIs.series().gold.back());
  EXPECT_EQ(Economy::main->Gold(), gold);  // the change was the copy's alone
}

// A copy kept between forecasts is put at each new moment by writing the
// saved values into its objects; what its last run left must not leak in.
TEST_F(ForecastTest, AKeptCopyPutAtANewMomentForecastsAsANewCopyDoes) {
  auto kept = std::make_shared<GameCopy>();
  Forecast spending(
      Snapshot::Take(engine), 30, kFrame,
      [](Engine&) {
        Economy::main->SetGold(Economy::main->Gold() - 1000);
        Stability::main->crimePercentage += 10;
      },
      kept);
  spending.Finish();
  for (const int liveFrames : {0, 640}) {
    SCOPED_TRACE(testing::Message() << liveFrames << " live frames on");
    for (int i = 0; i < liveFrames; ++i) engine.Frame(kFrame);
    const Snapshot moment = Snapshot::Take(engine);
    const std::vector<std::string> live = DescribeState(engine);
    std::string error;
    ASSERT_TRUE(kept->Reset(moment, error)) << error;
    EXPECT_TRUE(kept->reused()) << "the kept copy was made anew";
    kept->Run([&](Engine& copy) { EXPECT_EQ(DescribeState(copy), live); });

    Forecast fresh(moment, 30, kFrame);
    fresh.Finish();
    Forecast again(moment, 30, kFrame, {}, kept);
    again.Finish();
    ASSERT_EQ(again.error(), "");
    EXPECT_EQ(again.series().time, fresh.series().time);
    EXPECT_EQ(again.series().gold, fresh.series().gold);
    EXPECT_EQ(again.series().population, fresh.series().population);
    EXPECT_EQ(again.series().stability, fresh.series().stability);
    EXPECT_EQ(again.series().crime, fresh.series().crime);
  }
}

// The copy runs in a world of its own: what it ends, finishes, shows or
// plays stays in it, even when the copy reaches the end of the game.
TEST_F(ForecastTest, WhatHappensInACopyStaysInTheCopy) {
  struct Case {
    const char* what;
    std::vector<const char*> setUp;  // console lines on the live game
    const char* panel;               // opened in the copy by what happens there
  };
  const Case cases[] = {
      {"an ending",
       {"scene Sandbox", "frame", "set Economy.main.Gold 0", "set Stability.main.gameWillEnd 3"},
       "EndGamePanel"},
      {"a tank finished",
       {"scene Sandbox", "frame", "set Economy.main.Gold 5000", "call Military.main.Build(\"Tank\")",
        "set Military.main.progressForBuilding 99"},
       "BuildingCompletedPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* line : c.setUp) ASSERT_TRUE(console.Execute(line)) << line << "\n" << out.str();
    NoticeLog::TakeNew();
    audio.TakeHeard();
    const double clock = Time::time();
    const float gold = Economy::main->Gold();
    const uint64_t before = StateHash(DescribeState(engine));
    ASSERT_FALSE(engine.scene().Find(c.panel)->active());

    GameCopy copy;
    std::string error;
    ASSERT_TRUE(copy.Reset(Snapshot::Take(engine), error)) << error;
    copy.Run([&](Engine& ahead) {
      for (int i = 0; i < 6 * 64; ++i) ahead.Frame(kFrame);
      EXPECT_TRUE(ahead.scene().Find(c.panel)->active()) << "the copy never got there";
    });

    EXPECT_FALSE(engine.scene().Find(c.panel)->active());
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(Economy::main->Gold(), gold);
    EXPECT_TRUE(NoticeLog::TakeNew().empty());
    EXPECT_TRUE(audio.TakeHeard().empty());
    EXPECT_EQ(StateHash(DescribeState(engine)), before) << "the copy changed the live game";
    // The live game's own announcements still reach its own panels.
    for (int i = 0; i < 6 * 64; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(engine.scene().Find(c.panel)->active());
  }
}

// What only shows the game does not run in a copy nobody sees: a guide that
// the copy would finish does not mark the player's guide done.
TEST_F(ForecastTest, ACopyLeavesWhatOnlyShowsTheGameAlone) {
  ASSERT_NE(Settings::GetInt(FirstGameGuide::kDoneSetting), 1);
  Forecast ahead(engine, 2, kFrame, [](Engine& copy) {
    for (FirstGameGuide* guide : copy.scene().FindAll<FirstGameGuide>(true))
      guide->step = FirstGameGuide::kGoals;
  });
  ahead.Finish();
  ASSERT_EQ(ahead.error(), "");
  EXPECT_NE(Settings::GetInt(FirstGameGuide::kDoneSetting), 1) << "the copy's guide marked the player's done";
}

// Corvish named on taking office is a notice for the player: the same taking
// in a copy, with the betrayal's theft run there too, tells the player nothing.
TEST_F(ForecastTest, CorvishTakenInACopyTellsThePlayerNothing) {
  auto takeCorvish = [](Engine& game) {
    game.scene().Find("PoliticianCorvish")->GetComponent<Politician>()->CheckForSlots();
  };
  NoticeLog::TakeNew();
  Forecast ahead(engine, 130, kFrame, takeCorvish);
  ahead.Finish();
  ASSERT_EQ(ahead.error(), "");
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  EXPECT_FALSE(Economy::main->isCorvishActive);

  takeCorvish(engine);
  const std::vector<std::string> told = NoticeLog::TakeNew();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Corvish"), std::string::npos) << told[0];
}

// Past 2^18 s a float clock no longer takes a 1/64 s step: the clock, a
// forecast and a saved game's clock must all still move on.
TEST_F(ForecastTest, AGameDaysLongStillRunsForecastsAndKeepsItsClock) {
  for (const double start : {262144.0, 4194304.0 + 0.015625, 16777216.0}) {
    SCOPED_TRACE(testing::Message() << "clock at " << start);
    Time::SetSceneClock(start, kFrame);
    for (int i = 0; i < 64; ++i) engine.Frame(kFrame);
    EXPECT_EQ(Time::time(), start + 1);

    Forecast ahead(engine, 5, kFrame);
    ahead.Finish();
    ASSERT_EQ(ahead.error(), "");
    ASSERT_EQ(ahead.series().time.size(), 5u);
    EXPECT_EQ(ahead.series().time.back(), static_cast<float>(start + 6));

    GameCopy copy;
    std::string error;
    // Through the text, as a saved game goes to disk and comes back.
    Snapshot saved;
    ASSERT_TRUE(Snapshot::FromText(Snapshot::Take(engine).Text(), saved, error)) << error;
    ASSERT_TRUE(copy.Reset(saved, error)) << error;
    copy.Run([&](Engine&) { EXPECT_EQ(Time::time(), start + 1); });
  }
}

TEST_F(ForecastTest, TheConsoleCommandPrintsOneSampleAGameSecond) {
  console.Execute("forecast 3");
  const std::string printed = out.str();
  EXPECT_EQ(printed.rfind("{\"time\": [", 0), 0u) << printed;
  EXPECT_NE(printed.find("\"crime\": ["), std::string::npos);
  out.str("");
  console.Execute("forecast -1");
  EXPECT_EQ(out.str().rfind("error: ", 0), 0u);
}

}  // namespace
}  // namespace tl
