// Games saved by earlier versions of the game, kept in tests/app/fixtures as
// those versions wrote them: each must load into today's game scene with its
// state. The files are never made again; a change that stops one loading
// breaks games that players have in progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/random.h"

namespace tl {
namespace {

class KeptSave : public test::ConsoleGame {
 protected:
  void SetUp() override {
    ConsoleGame::SetUp();
    Random::Seed(5);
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
        {"EventSlot0:EventSlot.CurrentEvent", "null"},
        {"GameEventManager:GameEventManager.corvishCorruptions", "0"}},
       0,
       {{"CurrentPolicyText:Label.text", "\"No policy yet\""}, {"AgricultureTick.active", "false"}}},
      {"format1_mid_game.tlsave",
       {{"Time.time", "89.0625"},
        {"Economy.main.Gold", "4160"},
        {"Economy.main._policy", "\"Agriculture\""},
        {"Economy.main.isCorvishActive", "true"},
        {"GameEventManager:GameEventManager.isCorvish", "true"},
        {"GameEventManager:GameEventManager.corvishTime", "54.984375"},
        // That version kept his cost only in code; the migration counts his appointment again.
        {"GameEventManager:GameEventManager.corvishCorruptions", "1"},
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

/// Today's assets with the game scene's file changed by `edit`: the other
/// files are links to the real ones.
std::string AssetsWithScene(const test::TempFolder& temp,
                            const std::function<std::string(std::string)>& edit) {
  namespace fs = std::filesystem;
  const fs::path real = TENLANDS_SOURCE_ASSETS, copy = temp / "assets";
  fs::create_directories(copy / "scenes");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), copy / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    if (entry.path().filename() != "Sandbox.json")
      fs::create_symlink(entry.path(), copy / "scenes" / entry.path().filename());
  test::WriteFile((copy / "scenes" / "Sandbox.json").string(),
                  edit(Files::ReadAll((real / "scenes" / "Sandbox.json").string())));
  return copy.string();
}

/// Every occurrence of `from` in `text` replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(KeptSave, ALaterVersionThatRenamesScreenLabelsTakesTheGameUpAsItWas) {
  const std::string file = temp_ / "kept.tlsave";
  Run({"scene Sandbox", "frame", "set Economy.main.Gold 3000", "tap EconomyTab", "tap AgricultureButton",
       "frame", "tap DecideBuyButton", "run 2", "call PoliticianCorvish:Politician.CheckForSlots()",
       "run 2"});
  ASSERT_EQ(Run({"save " + file}), "");
  const std::vector<std::string> compared = {"get Economy.main.Gold", "get Economy.main._policy",
                                             "get GameEventManager:GameEventManager.corvishTime",
                                             "get PoliticianSlot0:Slot.currentPolitician", "get Time.time"};
  const std::string before = Run(compared);
  ASSERT_NE(before.find("Agriculture"), std::string::npos) << before;

  // The next version calls the policy header and the growth label otherwise and moves them.
  const std::string assets = AssetsWithScene(temp_, [](std::string scene) {
    scene = Replaced(scene, "\"CurrentPolicyText\"", "\"PolicyHeader\"");
    return Replaced(scene, "\"EconomyGrowthText\"", "\"GrowthLine\"");
  });
  Files::SetRoots(assets, temp_ / "data");
  Run({"log"});
  EXPECT_EQ(Run({"scene MainMenu", "frame", "load " + file}), "");
  EXPECT_EQ(Run(compared), before);
  Run({"frame"});
  EXPECT_EQ(Get("PolicyHeader:Label.text"), "\"Agrarian Economy\"") << "the renamed label shows the game";
  EXPECT_EQ(Get("Economy.main.currentEconomyPolicyTopText"), "\"PolicyHeader\"");
  const std::string log = Run({"log"});
  EXPECT_EQ(log.find("error:"), std::string::npos) << log;
  EXPECT_EQ(log.find("left out"), std::string::npos) << "nothing of the game was left out: " << log;
}

}  // namespace
}  // namespace tl
