// Continue on the real main menu: offered with the leader and game time when
// a game is kept, opening it paused where it was, its music playing on; not offered for an ended
// game; a kept game that cannot be used is set aside whole and named on the
// menu; a new game over a kept one asks first.

#include "shell/continue_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../support/layout.h"
#include "../support/real_game.h"
#include "app/autosave.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/autosave_ring.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/random.h"
#include "runtime/save_file.h"

namespace tl {
namespace {

class ContinueGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::OpenRealGame(temp_);
    Random::Seed(3);
  }

  // Clears the stream first, so the answer holds the output of these lines alone. The result of
  // Execute is dropped: a failing line shows only as its error text in the returned string, which
  // a test may expect.
  std::string Run(const std::vector<std::string>& lines) {
    out_.str("");
    for (const std::string& line : lines) console_.Execute(line);
    return out_.str();
  }

  /// A game played a little and left for the menu, which keeps it.
  void KeepAGame() {
    Autosave autosave(engine_);
    // Gold is set after the 65 seconds have run, so no income earned in that time can change the
    // 4242 that is read back later. The frame after it adds one more step to the game time.
    Run({"scene Sandbox", "run 65", "set Economy.main.Gold 4242", "frame", "scene MainMenu", "frame"});
  }

  static std::string Kept() { return SaveFile::AutosavePath(); }
  /// Every kept autosave, newest first.
  static std::vector<std::string> Ring() { return AutosaveRing::Paths(Kept()); }

  /// The shown widget `name` shares no pixel with any other shown widget beside it.
  void ExpectCoversNothing(const char* name) {
    // Only siblings are compared, so the widget needs a parent. A failed assertion here leaves
    // this helper, not the test that called it.
    GameObject* widget = engine_.scene().Find(name);
    ASSERT_TRUE(widget && widget->activeInHierarchy() && widget->parent()) << name;
    const ScreenRect mine = widget->screenRect();
    for (const GameObject* other : widget->parent()->children()) {
      if (other == widget || !other->activeInHierarchy()) continue;
      EXPECT_FALSE(test::SharesArea(mine, other->screenRect())) << other->name << " lies under " << name;
    }
  }

  // The order of these members matters: the engine holds the audio output and the console holds
  // the engine, the stream and the audio. They are destroyed in reverse, so the folder outlives
  // the engine that uses it.
  test::TempFolder temp_;
  SilentAudioOutput audio_;
  Engine engine_{audio_};
  std::ostringstream out_;
  Console console_{engine_, out_, &audio_};
};

TEST_F(ContinueGameTest, WithNoKeptGameTheMenuOffersOnlyANewGame) {
  // The error is the expected answer: after the tap no ReplaceShade can be found at all. Had the
  // menu stayed with its question merely hidden, the answer would be "false".
  EXPECT_EQ(Run({"scene MainMenu", "frame", "get ContinueButton.active", "tap NewGameButton", "frame",
                 "get ReplaceShade.active"}),
            "false\nerror: no object named ReplaceShade\n")
      << "the new game starts at once";
}

TEST_F(ContinueGameTest, ContinueNamesTheLeaderAndTimeAndOpensTheGamePausedWhereItWas) {
  KeepAGame();
  // 65 seconds of play read as 1 minute and 5 seconds; the extra fraction of a second is cut off.
  EXPECT_EQ(Run({"get ContinueButton.active", "get ContinueDetails:Label.text"}),
            "true\n\"Aren Vale  1:05\"\n");
  // 65.015625 is the 65 seconds run plus the single frame of 1/64 second before leaving. The
  // game's own time must not move on in the frame after the tap, which the time scale of 0
  // ensures.
  EXPECT_EQ(Run({"tap ContinueButton", "frame", "get Economy.main.Gold", "get Time.time",
                 "get Time.timeScale", "get PausePanel.active"}),
            "4242\n65.015625\n0\ntrue\n");
}

TEST_F(ContinueGameTest, TheContinueButtonCoversNothingElseOnTheMenu) {
  KeepAGame();
  ExpectCoversNothing("ContinueButton");
}

TEST_F(ContinueGameTest, TheMusicPlaysOnIntoTheContinuedGame) {
  KeepAGame();
  // The answer is dropped here so that the next "heard" tells only of sounds started since. Menu
  // music started over would then appear beside "Ocean".
  Run({"heard"});
  EXPECT_EQ(Run({"tap ContinueButton", "frame", "heard", "get AudioManager.main.sounds[0].source.isPlaying",
                 "get AudioManager.main.sounds[1].source.isPlaying"}),
            "[\"Ocean\"]\ntrue\ntrue\n")
      << "the menu's music plays on, not started over; the sea comes with the game";
}

TEST_F(ContinueGameTest, AGameSavedInAnotherLanguageComesBackInTheOneChosenNow) {
  const std::string copy = temp_ / "copy.tlsave";
  struct Way {
    const char* what;
    std::vector<std::string> takeUp;
  };
  // Continue reads the kept game, while load reads the copy saved by hand; both were written in
  // Turkish.
  const Way ways[] = {{"Continue", {"scene MainMenu", "frame", "tap ContinueButton", "frame"}},
                      {"load", {"load " + copy}}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    {
      Autosave autosave(engine_);
      Run({"settings set lang \"Turkish\"", "scene Sandbox", "run 2", "save " + copy, "scene MainMenu",
           "frame"});
    }
    // The language changes only after both files are written, so an English title proves that the
    // present setting wins over the one in force when the game was saved.
    Run({"settings set lang \"English\""});
    Run(way.takeUp);
    EXPECT_EQ(Run({"get SocietyTitle:Label.text"}), "\"Society\"\n");
  }
}

TEST_F(ContinueGameTest, ANewGameOverAKeptOneAsksFirst) {
  KeepAGame();
  // Going back hides the question, so this time the shade is found and answers "false", and
  // Continue is still offered.
  EXPECT_EQ(Run({"tap NewGameButton", "frame", "get ReplaceShade.active", "tap ReplaceBackButton", "frame",
                 "get ReplaceShade.active", "get ContinueButton.active"}),
            "true\nfalse\ntrue\n");
  EXPECT_TRUE(Files::Exists(Kept())) << "going back keeps it";
  Run({"tap NewGameButton", "frame", "tap ReplaceYesButton", "frame"});
  EXPECT_FALSE(Files::Exists(Kept()));
  EXPECT_EQ(engine_.scene().name(), "Loading");
}

TEST_F(ContinueGameTest, AnEndedGameIsNotOffered) {
  // The capital taken with a sure win; the fade starts three seconds after the battle.
  const std::vector<std::string> capitalFalls = {"scene Sandbox",
                                                 "frame",
                                                 "set Military.main.soldierCount 90000",
                                                 "set Military.main.atomicCount 20",
                                                 "set UIManager.main.CurrentId \"J\"",
                                                 "call CombatManager.main.DeclareWar()",
                                                 "run 90"};
  struct Case {
    const char* what;
    std::vector<std::string> ending;
    const char* shown;  // what is on the screen when the game is left
  };
  // The last three times count from the end of capitalFalls: 1 second lies inside the three-second
  // wait, 4 seconds is past it and inside the fade, and at 6.5 the panel is up.
  const Case cases[] = {
      {"a defeat's panel",
       {"scene Sandbox", "run 2", "call UIManager.main.OpenEndGamePanel(\"Empty.\")"},
       "EndGamePanel"},
      {"the wait before the victory's fade", {"run 1"}, "BattleEndPanel"},
      {"the victory's closing fade", {"run 4"}, "GameEndFade"},
      {"the victory panel", {"run 6.5"}, "EndGamePanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a file from the round before could satisfy the check that this round wrote
    // one.
    std::filesystem::remove(Kept());
    {
      Autosave autosave(engine_);
      // The round before ended paused, and game time would stand still during the runs below.
      Run({"set Time.timeScale 1"});
      // The defeat opens its own scene; the other endings carry on from the fallen capital.
      if (c.ending.front() != "scene Sandbox") Run(capitalFalls);
      Run(c.ending);
      // Makes sure the game is left at the very moment the case names, as the run lengths alone
      // would not show it.
      ASSERT_EQ(Run({std::string("get ") + c.shown + ".active"}), "true\n");
      // Paused there, then left for the menu: each writes the game again.
      Run({"set Time.timeScale 0", "frame", "scene MainMenu", "frame"});
    }
    // The file must be there, so that the hidden button below comes from the game having ended and
    // not from a lack of anything to continue.
    ASSERT_TRUE(Files::Exists(Kept()));
    EXPECT_EQ(Run({"get ContinueButton.active"}), "false\n");
  }
}

TEST_F(ContinueGameTest, AnUnusableKeptGameIsSetAsideWholeAndNamedOnTheMenu) {
  KeepAGame();
  const std::string good = Files::ReadAll(Kept());
  const std::string version = "\"version\":" + std::to_string(SaveFile::kVersion);
  std::string newer = good;
  newer.replace(newer.find(version), version.size(), "\"version\":9");
  const std::string body = good.substr(good.find('\n') + 1);
  Snapshot snapshot;
  std::string error;
  // Sound as a file but not as a game: a value of the wrong kind.
  std::string misfit = body;
  misfit.replace(misfit.find("\"isCorvish\":false"), 17, "\"isCorvish\":7");
  ASSERT_TRUE(Snapshot::FromText(misfit, snapshot, error)) << error;
  misfit = SaveFile::Encode(snapshot, {{"leader", "Aren Vale"}, {"gameTime", 3}});
  // A header whose checksum fits but whose words are of the wrong kind.
  ASSERT_TRUE(Snapshot::FromText(body, snapshot, error)) << error;
  const std::string wrongHeader = SaveFile::Encode(snapshot, {{"leader", "Aren Vale"}, {"ended", "yes"}});
  // The header changed by hand: the checksum covers it too.
  std::string editedHeader = good;
  editedHeader.replace(editedHeader.find("\"ended\":false"), 13, "\"ended\":true ");

  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> menu;  // what the player does before the menu has its say
    const char* says;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() - 100), {}, "could not be read"},
      {"newer", newer, {}, "newer version"},
      {"not fitting the game", misfit, {"tap ContinueButton", "frame"}, "could not be read"},
      {"a header of the wrong kind", wrongHeader, {}, "could not be read"},
      {"a header changed by hand", editedHeader, {}, "could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(temp_ / "data"))
      if (entry.path().string().find(".damaged-") != std::string::npos) std::filesystem::remove(entry.path());
    // The only kept game: none before it to fall back on.
    const std::vector<std::string> ring = Ring();
    for (auto older = std::next(ring.begin()); older != ring.end(); ++older) std::filesystem::remove(*older);
    test::WriteFile(Kept(), c.bytes);
    Run({"scene MainMenu", "frame"});
    Run(c.menu);
    EXPECT_EQ(engine_.scene().name(), "MainMenu");
    EXPECT_EQ(Run({"get ContinueButton.active", "get SavedGameProblem.active"}), "false\ntrue\n");
    std::string said = Run({"get SavedGameProblem:Label.text"});
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("autosave.tlsave.damaged-1"), std::string::npos) << said;
    ExpectCoversNothing("SavedGameProblem");
    EXPECT_FALSE(Files::Exists(Kept()));
    EXPECT_EQ(Files::ReadAll(Kept() + ".damaged-1"), c.bytes) << "kept byte for byte";
    Run({"tap NewGameButton", "frame"});
    EXPECT_EQ(engine_.scene().name(), "Loading") << "a new game can still start";
  }
}

TEST_F(ContinueGameTest, ADamagedNewestSaveFallsBackToTheOneBeforeItAndSaysSoOnTheMenu) {
  KeepAGame();  // saved as it began, every 30 seconds and as it was left
  const std::vector<std::string> ring = Ring();
  std::vector<std::string> good, clock;
  for (const std::string& path : ring) {
    nlohmann::ordered_json about;
    std::string error;
    ASSERT_EQ(SaveFile::Read(path, nullptr, about, error), SaveFile::Problem::None) << path << error;
    good.push_back(Files::ReadAll(path));
    clock.push_back("\"Aren Vale  " + ContinueGame::GameClock(about["gameTime"].get<float>()) + "\"\n");
  }
  ASSERT_NE(clock[0], clock[1]) << "three different moments are kept";
  ASSERT_NE(clock[1], clock[2]);
  struct Case {
    const char* what;
    size_t damaged;     // how many of the newest are cut short; the next one is offered
    const char* named;  // the file the menu says was set aside
  };
  const Case cases[] = {
      {"the newest", 1, "autosave.tlsave.damaged-1"},
      {"the two newest", 2, "autosave-2.tlsave.damaged-1"},
      {"all three", 3, "autosave-3.tlsave.damaged-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(temp_ / "data"))
      if (entry.path().string().find(".damaged-") != std::string::npos) std::filesystem::remove(entry.path());
    for (size_t i = 0; i < ring.size(); ++i)
      test::WriteFile(ring[i], i < c.damaged ? good[i].substr(0, good[i].size() / 2) : good[i]);
    const bool offered = c.damaged < ring.size();
    Run({"scene MainMenu", "frame"});
    EXPECT_EQ(Run({"get ContinueButton.active", "get SavedGameProblem.active"}),
              std::string(offered ? "true" : "false") + "\ntrue\n");
    const std::string said = Run({"get SavedGameProblem:Label.text"});
    EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
    EXPECT_NE(said.find(c.named), std::string::npos) << said;
    EXPECT_EQ(said.find("before it") != std::string::npos, offered) << said;
    for (size_t i = 0; i < c.damaged; ++i)
      EXPECT_EQ(Files::ReadAll(ring[i] + ".damaged-1"), good[i].substr(0, good[i].size() / 2))
          << "kept whole";
    if (!offered) continue;
    ExpectCoversNothing("ContinueButton");
    EXPECT_EQ(Run({"get ContinueDetails:Label.text"}), clock[c.damaged]);
    EXPECT_EQ(Run({"tap ContinueButton", "frame", "get PausePanel.active"}), "true\n");
    EXPECT_NE(Run({"get Economy.main.Gold"}), "4242\n") << "the game from before the damaged one";
  }
}

TEST(ContinueGameClock, ShowsMinutesAndSecondsAndHoursWhenThereAreAny) {
  // 3723 is one hour, 2 minutes and 3 seconds, giving 1:02:03, with minutes padded to two digits
  // only when hours are shown. 65.9 is cut to 65, not rounded up, and negative or undefined times
  // read as zero.
  const std::pair<float, const char*> cases[] = {{0, "0:00"},       {65.9f, "1:05"}, {3599, "59:59"},
                                                 {3723, "1:02:03"}, {-4, "0:00"},    {NAN, "0:00"}};
  for (auto [seconds, shown] : cases) EXPECT_EQ(ContinueGame::GameClock(seconds), shown) << seconds;
}

}  // namespace
}  // namespace tl
