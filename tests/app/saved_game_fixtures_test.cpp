// Games saved by earlier versions of the game, kept in tests/app/fixtures as
// those versions wrote them: each must load into today's game scene with its
// state. The files are never made again; a change that stops one loading
// breaks games that players have in progress.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/random.h"

namespace tl {
namespace {

class KeptSave : public ::testing::Test {
 protected:
  void SetUp() override {
    test::OpenRealGame(temp_);
    Random::Seed(5);
  }

  std::string Run(const std::vector<std::string>& lines) {
    out_.str("");
    for (const std::string& line : lines) console_.Execute(line);
    return out_.str();
  }

  /// The value a console path reads, without its line end.
  std::string Get(const std::string& path) {
    std::string value = Run({"get " + path});
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  static std::string Fixture(const std::string& name) {
    return std::string(TENLANDS_TEST_FIXTURES) + "/" + name;
  }

  test::TempFolder temp_;
  SilentAudioOutput audio_;
  Engine engine_{audio_};
  std::ostringstream out_;
  Console console_{engine_, out_, &audio_};
};

struct Expected {
  const char* path;
  const char* value;
};

struct KeptGame {
  const char* file;
  std::vector<Expected> values;
  size_t decisions;
  std::vector<Expected> shown;  // on the screen once the game has gone on for a moment
};

TEST_F(KeptSave, EachKeptGameLoadsWithItsState) {
  const KeptGame games[] = {
      {"format1_start.tlsave",
       {{"Time.time", "3.015625"},
        {"Economy.main.Gold", "1000"},
        {"Economy.main._policy", "\"None\""},
        {"GameEventManager:GameEventManager.goldOrMilitaryTime", "71.984375"},
        {"EventSlot0:EventSlot.CurrentEvent", "null"}},
       0,
       {{"CurrentPolicyText:Label.text", "\"No policy yet\""}, {"AgricultureTick.active", "false"}}},
      {"format1_mid_game.tlsave",
       {{"Time.time", "89.0625"},
        {"Economy.main.Gold", "4160"},
        {"Economy.main._policy", "\"Agriculture\""},
        {"Economy.main.isCorvishActive", "true"},
        {"GameEventManager:GameEventManager.isCorvish", "true"},
        {"GameEventManager:GameEventManager.corvishTime", "54.984375"},
        {"PoliticianSlot0:Slot.currentPolitician", "\"PoliticianCorvish\""},
        {"EventSlot0:EventSlot.CurrentEvent.type", "\"GoldOrMilitary\""},
        {"EventSlot1:EventSlot.CurrentEvent", "null"},
        {"Military.main.isBuilding", "true"},
        {"Military.main.buildSlot", "\"Tank\""},
        {"Stability.main.stabilityPercentage", "38.761395"}},
       2,
       {{"CurrentPolicyText:Label.text", "\"Agrarian Economy\""}, {"AgricultureTick.active", "true"}}},
  };
  for (const KeptGame& game : games) {
    SCOPED_TRACE(game.file);
    Run({"scene MainMenu", "frame"});
    ASSERT_EQ(Run({"load " + Fixture(game.file)}), "");
    for (const Expected& e : game.values) EXPECT_EQ(Get(e.path), e.value) << e.path;
    const std::string decisions = Run({"decisions"});
    EXPECT_EQ(static_cast<size_t>(std::count(decisions.begin(), decisions.end(), '{')), game.decisions)
        << decisions;
    // The loaded game goes on: a few seconds later the clock and the treasury have moved.
    Run({"run 2"});
    EXPECT_NE(Get("Time.time"), game.values[0].value);
    for (const Expected& e : game.shown) EXPECT_EQ(Get(e.path), e.value) << e.path;
  }
}

}  // namespace
}  // namespace tl
