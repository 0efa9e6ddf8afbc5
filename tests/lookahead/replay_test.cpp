// A replay from a saved game's record: games saved before records were kept
// load and refuse to replay, and a record that is not one a game writes
// (hostile or damaged, with its file's checksum made good) is refused by the
// replay with a reason, never followed into a crash, and still loads as a game.
// A press held over many frames (the map dragged, the chest held) replays by
// the pointer and costs the saved game a few bytes a frame.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "runtime/save_file.h"
#include "runtime/snapshot.h"

namespace tl {
namespace {

using Json = nlohmann::ordered_json;

/// A press held on the map through one frame from where the first act was.
Json HeldAct(const Json& doc, Json moves) {
  return {{"at", doc["record"]["acts"][0]["at"]},
          {"frame", false},
          {"patch", Json::array()},
          {"held", {{"down", true}, {"control", false}, {"moves", std::move(moves)}}}};
}

class ReplayRecord : public test::ConsoleGame {
 protected:
  std::string File(const std::string& name) const { return temp_ / name; }

  /// The saved game at `from` with its document edited by `edit`, written to `to` with a good checksum.
  void Edited(const std::string& from, const std::string& to, const std::function<void(Json&)>& edit) {
    Snapshot saved;
    Json about;
    std::string error;
    ASSERT_EQ(SaveFile::Read(from, &saved, about, error), SaveFile::Problem::None) << error;
    Json doc = saved.document();
    edit(doc);
    Snapshot changed;
    ASSERT_TRUE(Snapshot::FromText(doc.dump(), changed, error)) << error;
    SaveFile::Write(to, changed, about);
  }
};

TEST_F(ReplayRecord, AGameSavedBeforeRecordsLoadsButDoesNotReplay) {
  for (const char* name : {"format1_start.tlsave", "format1_mid_game.tlsave"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string(TENLANDS_TEST_FIXTURES) + "/" + name;
    EXPECT_EQ(Run({"load \"" + file + "\""}), "");
    const std::string time = Run({"get Time.time"});
    const std::string replayed = Run({"replay \"" + file + "\""});
    EXPECT_NE(replayed.find("error: replay"), std::string::npos) << replayed;
    EXPECT_NE(replayed.find("no record of its beginning"), std::string::npos) << replayed;
    // The refused replay leaves the game as it was.
    EXPECT_EQ(Run({"get Time.time"}), time);
    // Saved again, it still holds no beginning to replay from.
    Run({"save \"" + File("again.tlsave") + "\""});
    EXPECT_NE(Run({"replay \"" + File("again.tlsave") + "\""}).find("no record of its beginning"),
              std::string::npos);
  }
}

// Games saved by the build before kept the whole state of their beginning.
// Their screen may have changed since, so the game itself is compared.
TEST_F(ReplayRecord, AGameSavedWithItsWholeBeginningStillReplays) {
  const std::vector<std::string> game = {"get Time.time", "get Economy.main.Gold", "get Economy.main._policy",
                                         "get Military.main.soldierCount",
                                         "get GameManager.instance.partyName"};
  auto taken = [&](const std::string& how, const std::string& file) {
    std::vector<std::string> lines = {how + " \"" + file + "\""};
    lines.insert(lines.end(), game.begin(), game.end());
    return Run(lines);
  };
  const std::string file = std::string(TENLANDS_TEST_FIXTURES) + "/whole_beginning.tlsave";
  const std::string loaded = taken("load", file);
  EXPECT_EQ(loaded, "12.0625\n2535\n\"Agriculture\"\n500\n\"Harbour League\"\n");
  EXPECT_EQ(taken("replay", file), loaded);
  // Taken up and saved again, its beginning is written as the patch and replays the same.
  const std::string again = File("again.tlsave");
  Run({"load \"" + file + "\"", "run 2", "save \"" + again + "\""});
  Snapshot saved;
  Json about;
  std::string error;
  ASSERT_EQ(SaveFile::Read(again, &saved, about, error), SaveFile::Problem::None) << error;
  const Json& beginning = saved.document()["record"]["beginning"];
  EXPECT_TRUE(beginning.contains("patch"));
  EXPECT_FALSE(beginning.contains("state"));
  EXPECT_EQ(taken("replay", again), taken("load", again));
}

TEST_F(ReplayRecord, HeldPressesReplayByThePointerAndCostLittle) {
  auto recordSize = [](const std::string& file) {
    Snapshot saved;
    Json about;
    std::string error;
    EXPECT_EQ(SaveFile::Read(file, &saved, about, error), SaveFile::Problem::None) << error;
    return saved.document()["record"].dump().size();
  };
  const std::string start = File("start.tlsave"), held = File("held.tlsave");
  ASSERT_EQ(Run({"scene Sandbox", "frame", "set TaxChest:TaxManager.canBeCollected true", "frame 1 20",
                 "save \"" + start + "\""}),
            "");
  const std::string before = Run({"get @CameraController.camPos", "get Economy.main.Gold"});
  // Two seconds of a map dragged back and forth and two of the chest held (64 frames a second).
  ASSERT_EQ(Run({"drag 900 500 300 650 64", "drag 300 650 1000 400 64", "drag 1425 715 1425 715 128",
                 "save \"" + held + "\""}),
            "");
  const std::string after = Run({"get @CameraController.camPos", "get Economy.main.Gold"});
  ASSERT_NE(after, before) << "the drag and the chest changed nothing to replay";
  EXPECT_EQ(Run({"replay \"" + held + "\"", "differences \"" + held + "\""}), "[]\n");
  EXPECT_EQ(Run({"get @CameraController.camPos", "get Economy.main.Gold"}), after);
  EXPECT_LT(recordSize(held) - recordSize(start), 4u * 512) << "four seconds held";

  // Something that changes the game while a press is held: the press's frames
  // from then on are recorded whole, and still replay to the same end.
  const std::string mixed = File("mixed.tlsave");
  ASSERT_EQ(Run({"hold 900 500 600 500 20", "set Economy.main.Gold 4321", "hold 600 500 500 700 20",
                 "release", "run 5", "save \"" + mixed + "\""}),
            "");
  EXPECT_EQ(Run({"replay \"" + mixed + "\"", "differences \"" + mixed + "\""}), "[]\n");
}

TEST_F(ReplayRecord, ARecordNoGameWritesIsRefused) {
  const std::string good = File("good.tlsave");
  ASSERT_EQ(Run({"scene Sandbox", "frame", "set Economy.main.Gold 3000", "tap EconomyTab", "frame",
                 "tap AgricultureButton", "frame", "tap DecideBuyButton", "run 3", "save \"" + good + "\""}),
            "");
  ASSERT_EQ(Run({"replay \"" + good + "\"", "differences \"" + good + "\""}), "[]\n");

  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    const char* reason;
  };
  const Case cases[] = {
      {"no beginning", [](Json& d) { d["record"].erase("beginning"); }, "/record/beginning"},
      {"a beginning of the wrong kind", [](Json& d) { d["record"]["beginning"]["patch"] = 7; },
       "/record/beginning"},
      {"a beginning whose change is of an unknown kind",
       [](Json& d) {
         d["record"]["beginning"]["patch"] = Json::array({{{"op", "copy"}, {"path", "/state"}}});
       },
       "beginning cannot be made"},
      {"a beginning that leaves no game",
       [](Json& d) {
         d["record"]["beginning"]["patch"].push_back(
             {{"op", "replace"}, {"path", "/state/clock"}, {"value", "x"}});
       },
       "beginning cannot be made"},
      {"a frame of negative time", [](Json& d) { d["record"]["frames"][0][0] = -1; }, "/record/frames"},
      {"a frame of a year", [](Json& d) { d["record"]["frames"][0][0] = 3.2e7; }, "/record/frames"},
      {"a run of no frames", [](Json& d) { d["record"]["frames"][0][1] = 0; }, "/record/frames"},
      {"frames that are no list", [](Json& d) { d["record"]["frames"] = "many"; }, "/record/frames"},
      {"an act after the last frame", [](Json& d) { d["record"]["acts"][0]["at"] = 1u << 30; },
       "/record/acts"},
      {"acts out of order",
       [](Json& d) {
         Json& acts = d["record"]["acts"];
         acts.push_back(acts[0]);
       },
       "/record/acts"},
      {"a held press whose moves are no [x, y, frames]",
       [](Json& d) {
         d["record"]["acts"][0] = HeldAct(d, Json::array({8, 16}));
       },
       "/record/acts"},
      {"a held press of no frames",
       [](Json& d) {
         d["record"]["acts"][0] = HeldAct(d, Json::array({8, 16, 0}));
       },
       "/record/acts"},
      {"a held press beyond the last frame",
       [](Json& d) {
         d["record"]["acts"][0] = HeldAct(d, Json::array({8, 16, 1u << 30}));
       },
       "/record/acts"},
      {"a held press far off any screen",
       [](Json& d) {
         d["record"]["acts"][0] = HeldAct(d, Json::array({1LL << 40, 16, 1}));
       },
       "/record/acts"},
      {"a held press on a map object that is not there",
       [](Json& d) {
         d["record"]["acts"][0] = HeldAct(d, Json::array({8, 16, 1}));
         d["record"]["acts"][0]["held"]["shape"] = "Nowhere/Chest";
       },
       "no Nowhere/Chest to hold"},
      {"a change of an unknown kind",
       [](Json& d) {
         d["record"]["acts"][0]["patch"] = Json::array({{{"op", "move"}, {"path", "/state"}}});
       },
       "unknown kind"},
      {"a change that removes everything",
       [](Json& d) {
         d["record"]["acts"][0]["patch"] = Json::array({{{"op", "remove"}, {"path", ""}}});
       },
       "removes everything"},
      {"a change that leaves no game",
       [](Json& d) {
         d["record"]["acts"][0]["patch"] =
             Json::array({{{"op", "replace"}, {"path", "/state/clock"}, {"value", -4}}});
       },
       "cannot be put in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bad = File("bad.tlsave");
    Edited(good, bad, c.edit);
    const std::string replayed = Run({"replay \"" + bad + "\""});
    EXPECT_EQ(replayed.rfind("error: replay", 0), 0u) << replayed;
    EXPECT_NE(replayed.find(c.reason), std::string::npos) << replayed;
    // The game itself is still there to play.
    EXPECT_EQ(Run({"load \"" + bad + "\"", "get Economy.main._policy"}), "\"Agriculture\"\n");
  }
}

}  // namespace
}  // namespace tl
