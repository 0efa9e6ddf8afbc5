// The forecasts a player sees while weighing a choice: a held recruitment bar,
// an open policy's details, an open event's accept and decline. Each comes from
// a copy of the game on which the same choice is made, so making it for real
// then does what its forecast showed, and the live game is left untouched.

#include "screen/choice_forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "../support/real_game.h"
#include "app/console.h"
#include "economy/economy.h"
#include "lookahead/game_copy.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/saved_state.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "runtime/widgets/button.h"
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

/// The game's own state: every field of the components a save keeps, with the
/// clock and the dice, and none of the screen (which panel the button closed).
std::vector<std::string> GameState(const Engine& game) {
  std::vector<std::string> kept;
  for (const std::string& line : DescribeState(game)) {
    std::istringstream words(line);
    std::string object, member;  // "#12 TaxManager.timer 3.5"; "#12 TaxChest shown ..."
    words >> object >> member;
    const TypeInfo* type = ComponentRegistry::Find(member.substr(0, member.find('.')));
    if (object[0] != '#' || (member.find('.') != std::string::npos && type && SavesState(*type)))
      kept.push_back(line);
  }
  return kept;
}

/// The lines of `a` that `b` lacks, in order, for a message that names what differs.
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> missing;
  for (const std::string& line : a)
    if (std::find(b.begin(), b.end(), line) == b.end()) missing.push_back(line);
  return missing;
}

std::string PathOf(const GameObject& object) {
  return object.parent() ? PathOf(*object.parent()) + "/" + object.name : object.name;
}

TEST_F(ChoiceForecastTest, EveryChoiceMadeOnACopyChangesTheGameAsPressingItsButtonDoes) {
  struct Case {
    const char* what;
    std::vector<std::string> open;  // console lines that put the choice on screen
    const char* panel;              // the forecast beside it
  };
  std::vector<Case> cases{{"a policy", {"tap EconomyTab", "tap AgricultureButton"}, "PolicyForecastPanel"}};
  // Every kind of event: what each choice does is wired differently for each.
  for (int event = 0; event < 12; ++event)
    cases.push_back(
        {"an event",
         {"set @EventSlot[0].CurrentEvent @GameEventManager.gameEvents[" + std::to_string(event) + "]",
          "frame", "tap EventSlot0Button"},
         "EventForecastPanel"});
  const Snapshot start = Snapshot::Take(engine);
  std::map<std::string, size_t> calls;  // each choice's calls by its button, before a game is put back
  for (const char* panel : {"PolicyForecastPanel", "EventForecastPanel"})
    for (const ForecastChoice& choice : engine.scene().Find(panel)->GetComponent<ChoiceForecast>()->choices)
      calls[choice.button->gameObject()->name] = choice.make.bindings.size();
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(testing::Message() << cases[c].what << ", case " << c);
    std::string error;
    ASSERT_TRUE(Snapshot::Restore(engine, start, error)) << error;
    for (const std::string& line : cases[c].open) Run(line);
    const auto* forecast = engine.scene().Find(cases[c].panel)->GetComponent<ChoiceForecast>();
    ASSERT_NE(forecast, nullptr);
    ASSERT_TRUE(forecast->gameObject()->activeInHierarchy());
    const Snapshot moment = Snapshot::Take(engine);
    ASSERT_FALSE(forecast->choices.empty());
    for (const ForecastChoice& choice : forecast->choices) {
      ASSERT_TRUE(choice.button);
      SCOPED_TRACE(choice.button->gameObject()->name);
      const std::string button = PathOf(*choice.button->gameObject());
      std::vector<std::string> untouched, pressed, made;
      GameCopy copy;
      ASSERT_TRUE(copy.Reset(moment, error)) << error;
      copy.Run([&](Engine& game) { untouched = GameState(game); });
      copy.Run([&](Engine& game) {
        game.scene().FindPath(button)->GetComponent<Button>()->Click();
        pressed = GameState(game);
      });
      ASSERT_TRUE(copy.Reset(moment, error)) << error;
      copy.Run([&](Engine& game) {
        choice.MakeIn(game);
        made = GameState(game);
      });
      EXPECT_NE(pressed, untouched) << "the button changed nothing";
      EXPECT_EQ(choice.make.bindings.size(), calls[choice.button->gameObject()->name])
          << "putting the game back changed the choice's calls";
      EXPECT_EQ(Missing(pressed, made), std::vector<std::string>());
      EXPECT_EQ(Missing(made, pressed), std::vector<std::string>());
    }
  }
}

TEST_F(ChoiceForecastTest, AChoicesCallThatNamesAnObjectIsRefusedRatherThanReachIntoAnotherGame) {
  Run("set @EventSlot[0].CurrentEvent @GameEventManager.gameEvents[3]");
  Run("frame");
  Run("tap EventSlot0Button");
  ASSERT_TRUE(engine.scene().Find("EventsPanel")->active());
  // The accept button's own wiring closes the live panel, an object of the live game.
  ForecastChoice closing;
  closing.make.bindings = engine.scene().Find("EventAcceptButton")->GetComponent<Button>()->onClick.bindings;
  ASSERT_FALSE(closing.make.bindings.empty());
  Log::TakeNew();
  GameCopy copy;
  std::string error;
  ASSERT_TRUE(copy.Reset(Snapshot::Take(engine), error)) << error;
  copy.Run([&](Engine& game) {
    closing.MakeIn(game);
    EXPECT_TRUE(game.scene().Find("EventsPanel")->active());
  });
  EXPECT_TRUE(engine.scene().Find("EventsPanel")->active()) << "the copy closed the live game's panel";
  const std::vector<std::string> logged = Log::TakeNew();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("not made"), std::string::npos) << logged[0];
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
