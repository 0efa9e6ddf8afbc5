// The forecasts a player sees while weighing a choice: a held recruitment bar,
// an open policy's details, an open event's accept and decline. Each comes from
// a copy of the game on which the same choice is made, so making it for real
// then does what its forecast showed, and the live game is left untouched.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>

#include "../support/real_game.h"
#include "app/console.h"
#include "economy/economy.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/widget_tree.h"
#include "services/decision_log.h"
#include "society/stability.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 16;  // the copies' frame time, so the live game can match them

class ChoiceForecastTest : public ::testing::Test {
 protected:
  ChoiceForecastTest() {
    test::OpenRealGame(temp);
    for (const char* line : {"seed 5", "scene Sandbox", "run 20", "set Economy.main.Gold 3000"}) Run(line);
  }

  void Run(const std::string& line) { console.Execute(line); }

  /// Live frames, paused so the game stands still, until `ready` (the copy
  /// works in slices of wall time, so how many frames that takes varies).
  bool PausedFramesUntil(const std::function<bool()>& ready) {
    Run("speed 0");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready() && std::chrono::steady_clock::now() < until) engine.Frame(kFrame);
    Run("speed 1");
    return ready();
  }

  std::string Text(const std::string& name) {
    GameObject* object = engine.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<Label>()->text : "";
  }

  const LineChart& Chart(const std::string& name) {
    GameObject* object = engine.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<LineChart>();
  }

  /// The chart's lines are ready: as things are now, then each alternative.
  std::function<bool()> HasLines(const std::string& chart, size_t lines) {
    return [this, chart, lines] { return Chart(chart).series.size() == lines; };
  }

  /// Runs the live game the forecast's 60 seconds in the copy's frames.
  void PlayAMinute() {
    for (int i = 0; i < 60 * 16; ++i) engine.Frame(kFrame);
  }

  test::TempFolder temp;
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  Console console{engine, out, &audio};
};

TEST_F(ChoiceForecastTest, AnEventsAcceptAndDeclineAreForecastAndAcceptingThenDoesWhatItsForecastShowed) {
  Run("set @EventSlot[0].CurrentEvent @GameEventManager.gameEvents[3]");  // gold or stability
  Run("frame");
  const size_t decisions = DecisionLog::main->decisions.size();
  Run("tap EventSlot0Button");
  ASSERT_TRUE(PausedFramesUntil(HasLines("EventForecastGoldChart", 3)));
  const std::vector<ChartSeries> gold = Chart("EventForecastGoldChart").series;
  const std::vector<ChartSeries> stability = Chart("EventForecastStabilityChart").series;
  // Accepting buys stability, declining takes the gold; the live game has done neither.
  EXPECT_GT(stability[1].values.back(), stability[0].values.back());
  EXPECT_GT(gold[2].values.back(), gold[0].values.back());
  EXPECT_EQ(Economy::main->Gold(), 3000);
  EXPECT_EQ(DecisionLog::main->decisions.size(), decisions);
  EXPECT_EQ(engine.keptSnapshots(), 0u);
  // Each way to choose is named by its own button's words, never "if you decline".
  for (const char* side : {"Accept", "Decline"}) {
    const std::string words = Text(std::string("Event") + side + "ButtonText");
    EXPECT_FALSE(words.empty());
    EXPECT_EQ(Text(std::string("EventForecastLegend") + (side[0] == 'A' ? "0" : "1")), "| " + words);
  }
  EXPECT_EQ(Text("EventForecastGoldText").find("accept"), std::string::npos);

  Run("tap EventAcceptButton");
  PlayAMinute();
  EXPECT_EQ(Economy::main->Gold(), gold[1].values.back());
  EXPECT_EQ(Stability::main->stabilityPercentage, stability[1].values.back());
  EXPECT_EQ(Stability::main->crimePercentage, Chart("EventForecastCrimeChart").series[1].values.back());
}

TEST_F(ChoiceForecastTest, AnOpenPolicyIsForecastBoughtAndBuyingItThenDoesWhatItsForecastShowed) {
  Run("tap EconomyTab");
  Run("tap AgricultureButton");
  ASSERT_TRUE(PausedFramesUntil(HasLines("PolicyForecastGoldChart", 2)));
  const std::vector<ChartSeries> gold = Chart("PolicyForecastGoldChart").series;
  EXPECT_NE(gold[1].values, gold[0].values);
  EXPECT_EQ(Economy::main->Gold(), 3000);  // bought only in the copy

  Run("tap DecideBuyButton");
  PlayAMinute();
  EXPECT_EQ(Economy::main->Gold(), gold[1].values.back());
}

TEST_F(ChoiceForecastTest, AHeldRecruitmentBarIsForecastAtTheFingersValue) {
  Run("tap SocietyTab");
  Run("frame");
  GameObject* bar = engine.scene().Find("PoliceRecruitmentBar");
  ASSERT_NE(bar, nullptr);
  const ScreenRect r = StateOf(*bar).rect;
  engine.input().PointerDown({r.x + r.w * 0.1f, r.y + r.h / 2});
  engine.Frame(kFrame);
  engine.input().PointerMove({r.x + r.w * 0.9f, r.y + r.h / 2});
  // The finger rests: the forecast for where it rests comes up.
  const float held = bar->GetComponent<Scrollbar>()->value();
  ASSERT_TRUE(PausedFramesUntil([&] {
    const auto& lines = Chart("ForecastGoldChart").series;
    return lines.size() == 2 && engine.scene().Find("SocietyForecastPanel")->active();
  }));
  const std::vector<ChartSeries> gold = Chart("ForecastGoldChart").series;
  // More police cost more gold every second.
  EXPECT_LT(gold[1].values.back(), gold[0].values.back());
  EXPECT_EQ(bar->GetComponent<Scrollbar>()->value(), held);

  engine.input().PointerUp({r.x + r.w * 0.9f, r.y + r.h / 2});
  engine.Frame(kFrame);
  EXPECT_FALSE(engine.scene().Find("SocietyForecastPanel")->active());
  EXPECT_EQ(DecisionLog::main->decisions.back().kind, DecisionKind::Bar);
}

}  // namespace
}  // namespace tl
