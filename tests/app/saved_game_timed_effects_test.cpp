// A game saved while something is on its way - a betrayal counting down, an
// event's countdown, the new party's revenge, a unit in production, a plague
// coming - and loaded again goes on exactly as the game that was never saved.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/random.h"

namespace tl {
namespace {

class TimedEffectSaved : public test::ConsoleGame {
 protected:
  void SetUp() override {
    ConsoleGame::SetUp();
    Random::Seed(5);
  }
};

/// What the two games are compared by, read by the console.
const std::vector<std::string> kCompared = {
    "get Time.time",
    "get Economy.main.Gold",
    "get Population.main._totalPopulation",
    "get Stability.main.stabilityPercentage",
    "get Stability.main.crimePercentage",
    "get Military.main.tankCount",
    "get Military.main.bramPower",
    "get Military.main.isBuilding",
    "get EventSlot0:EventSlot.CurrentEvent",
    "get EventSlot1:EventSlot.CurrentEvent",
    "get EventSlot2:EventSlot.CurrentEvent",
    "get PoliticianSlot0:Slot.currentPolitician",
    "get GameEventManager:GameEventManager.isCorvish",
    "get GameEventManager:GameEventManager.isPlague",
    "decisions",
};

struct Pending {
  const char* what;
  std::vector<std::string> setUp;  // after a second of a new game
  const char* comes;               // a value that the effect changes by the end
};

TEST_F(TimedEffectSaved, EachPendingEffectComesAfterALoadAsWithoutTheSave) {
  const Pending cases[] = {
      {"Corvish's betrayal",
       {"call PoliticianCorvish:Politician.CheckForSlots()"},
       "get GameEventManager:GameEventManager.isCorvish"},
      {"Corvish taken twice",
       {"call PoliticianCorvish:Politician.CheckForSlots()",
        "call PoliticianCorvish:Politician.CheckForSlots()"},
       "get GameEventManager:GameEventManager.isCorvish"},
      {"an event's countdown", {"run 60"}, "get EventSlot0:EventSlot.CurrentEvent"},
      {"the new party's revenge",
       {"call PoliticianBram:Politician.CheckForSlots()", "set Stability.main.isNewPartyDeclined true"},
       "get PoliticianSlot0:Slot.currentPolitician"},
      {"a tank in production",
       {"set Economy.main.Gold 5000", "call Military.main.Build(\"Tank\")"},
       "get Military.main.tankCount"},
      {"a plague coming",
       {"set Stability.main.isPlagueStarted true"},
       "get GameEventManager:GameEventManager.isPlague"},
  };
  for (const Pending& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = temp_ / "pending.tlsave";
    Run({"scene MainMenu", "frame", "scene Sandbox", "run 1"});
    Run(c.setUp);
    Run({"frame"});
    const std::string before = Run({c.comes});
    ASSERT_EQ(Run({"save " + file}), "");
    Run({"run 200"});
    const std::string played = Run(kCompared);
    ASSERT_NE(Run({c.comes}), before) << "the effect never came, so the case shows nothing";

    ASSERT_EQ(Run({"scene MainMenu", "frame", "load " + file}), "");
    Run({"run 200"});
    EXPECT_EQ(Run(kCompared), played);
  }
}

}  // namespace
}  // namespace tl
