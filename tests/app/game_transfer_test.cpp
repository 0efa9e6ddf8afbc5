// Saved games carried as files on the real scenes: Export from the pause
// panel writes the game into the documents folder and names the path; that
// file given back later (dropped on the window) brings the game back paused;
// a file that cannot be used is refused on the screen with the game left as
// it was; on the menu Export takes the kept game and Import says how.

#include "app/game_transfer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/real_game.h"
#include "../support/scoped_variable.h"
#include "app/autosave.h"
#include "app/console.h"
#include "app/console_overlay.h"
#include "app/game_loop.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "runtime/autosave_ring.h"
#include "runtime/engine.h"
#include "runtime/random.h"
#include "runtime/save_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

class GameTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::Seed(7);
    loop_.SetAutosave(&autosave_);
    loop_.SetTransfer(&transfer_);
  }

  std::string Run(const std::vector<std::string>& lines) {
    out_.str("");
    for (const std::string& line : lines) console_.Execute(line);
    return out_.str();
  }
  /// Turns of the window's loop: where Export answers and given files are taken up.
  void Turns(int count = 2) {
    for (int i = 0; i < count; ++i) {
      platform_.Advance(1.0 / 64);
      loop_.Step(false);
    }
  }
  /// The .tlsave files in the documents folder.
  std::vector<std::string> Exported() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(documents_, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".tlsave") files.push_back(it->path().string());
    return files;
  }

  /// The real game's folders, open before the autosave below takes its path from them.
  struct RealGame {
    explicit RealGame(const test::TempFolder& temp) { test::OpenRealGame(temp); }
  };

  test::TempFolder temp_;
  RealGame game_{temp_};
  const std::string documents_ = temp_ / "home/Papers";
  test::ScopedVariable home_{"HOME", temp_ / "home"};
  test::ScopedVariable config_{"XDG_CONFIG_HOME", temp_ / "config"};
  test::ScopedVariable named_{"XDG_DOCUMENTS_DIR", documents_};
  HeadlessPlatform platform_;
  Engine engine_{platform_.Audio()};
  std::ostringstream out_;
  Console console_{engine_, out_, &platform_.silentAudio(), &platform_};
  ConsoleOverlay overlay_{engine_, &platform_};
  GameLoop loop_{platform_, engine_, overlay_};
  Autosave autosave_{engine_};
  GameTransfer transfer_{engine_, platform_, &autosave_};
};

TEST_F(GameTransferTest, AnExportedGameGivenBackLaterIsTheSameGamePaused) {
  Run({"scene Sandbox", "run 5", "set Economy.main.Gold 4321", "tap PauseButton"});
  Turns();
  Run({"tap PauseExportButton"});
  Turns();
  const std::vector<std::string> files = Exported();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0]).filename().string().rfind("tenlands-Aren-Vale-", 0), 0u) << files[0];
  EXPECT_EQ(Run({"get PauseFileMessage.active"}), "true\n");
  EXPECT_EQ(Run({"get PauseFileMessage:Label.text"}), "\"The game was exported to " + files[0] + "\"\n");
  nlohmann::ordered_json about;
  std::string error;
  ASSERT_EQ(SaveFile::Read(files[0], nullptr, about, error), SaveFile::Problem::None) << error;

  // A second export never writes over the first.
  Run({"tap PauseExportButton"});
  Turns();
  EXPECT_EQ(Exported().size(), 2u);

  // Played on, the game changes; the file dropped on the window brings the exported one back.
  Run({"tap PauseResumeButton", "set Economy.main.Gold 1", "run 3"});
  Turns();
  platform_.GiveFile({fs::path(files[0]).filename().string(), files[0]});
  Turns();
  EXPECT_EQ(Run({"get Economy.main.Gold", "get Time.timeScale", "get PausePanel.active"}), "4321\n0\ntrue\n");
  const std::string said = Run({"get PauseFileMessage:Label.text"});
  EXPECT_NE(said.find("imported from " + fs::path(files[0]).filename().string()), std::string::npos) << said;

  // The game it replaced is kept among the autosaves, and the imported one is kept newest.
  autosave_.Flush();
  bool replacedKept = false;
  for (const std::string& kept : AutosaveRing::Paths(SaveFile::AutosavePath())) {
    Snapshot snapshot;
    if (SaveFile::Read(kept, &snapshot, about, error) != SaveFile::Problem::None) continue;
    replacedKept |= snapshot.Text().find("\"_gold\":1.") != std::string::npos ||
                    snapshot.Text().find("\"_gold\":1,") != std::string::npos;
  }
  EXPECT_TRUE(replacedKept) << "the game played before the import is still kept";
}

TEST_F(GameTransferTest, AFileThatCannotBeUsedIsRefusedOnTheScreenAndChangesNothing) {
  Run({"scene Sandbox", "run 2", "tap PauseButton", "tap PauseExportButton"});
  Turns();
  ASSERT_EQ(Exported().size(), 1u);
  const std::string good = Files::ReadAll(Exported()[0]);
  fs::create_directories(temp_ / "a folder.tlsave");
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;  // written to the file first, unless empty
  };
  const Case cases[] = {
      {"cut short", "cut.tlsave", good.substr(0, good.size() - 40)},
      {"not a saved game at all", "picture.tlsave", "\x89PNG\r\n\x1a\n"},
      {"a folder", "a folder.tlsave", ""},
      {"gone before it was read", "gone.tlsave", ""},
  };
  Run({"tap PauseResumeButton", "set Economy.main.Gold 777", "frame"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = temp_ / c.name;
    if (!c.bytes.empty()) test::WriteFile(path, c.bytes);
    platform_.GiveFile({c.name, path});
    Turns();
    EXPECT_EQ(Run({"get Economy.main.Gold", "get Time.timeScale"}), "777\n1\n")
        << "the game goes on as it was";
    // The pause panel is closed, so the refusal comes as a notice on the game screen.
    const std::string notices = Run({"notices"});
    EXPECT_NE(notices.find("This saved game cannot be taken up: " + c.name), std::string::npos) << notices;
  }
}

TEST_F(GameTransferTest, OnTheMenuExportTakesTheKeptGameAndImportSaysHowToGiveOne) {
  Run({"scene MainMenu", "frame", "tap ExportButton"});
  Turns();
  EXPECT_EQ(Run({"get SavedGameProblem.active", "get SavedGameProblem:Label.text"}),
            "true\n\"There is no saved game to export yet.\"\n");
  EXPECT_TRUE(Exported().empty());
  Run({"tap ImportButton"});
  Turns();
  EXPECT_EQ(Run({"get SavedGameProblem:Label.text"}),
            "\"To import a saved game, drop its .tlsave file on this window.\"\n");

  Run({"scene Sandbox", "run 3", "scene MainMenu", "frame"});
  Turns();
  ASSERT_EQ(Run({"get ContinueButton.active"}), "true\n");
  Run({"tap ExportButton"});
  Turns();
  ASSERT_EQ(Exported().size(), 1u);
  EXPECT_EQ(Files::ReadAll(Exported()[0]), Files::ReadAll(SaveFile::AutosavePath()))
      << "the kept game, as kept";

  // A refused file on the menu is said on the menu's own line.
  test::WriteFile(temp_ / "broken.tlsave", "not a game");
  platform_.GiveFile({"broken.tlsave", temp_ / "broken.tlsave"});
  Turns();
  EXPECT_EQ(engine_.scene().name(), "MainMenu");
  const std::string said = Run({"get SavedGameProblem:Label.text"});
  EXPECT_NE(said.find("This saved game cannot be taken up: broken.tlsave"), std::string::npos) << said;
}

TEST_F(GameTransferTest, ASavedGameRefusedAtStartIsSaidOnTheFirstMenuAndStaysSaid) {
  // As the window starts: the first scene is loaded, then the command line's --load, then the frames.
  std::string error;
  ASSERT_TRUE(engine_.LoadSceneNow("MainMenu", error)) << error;
  test::WriteFile(temp_ / "cut.tlsave", "{\"format\":");
  EXPECT_FALSE(transfer_.LoadNow(temp_ / "cut.tlsave", error));
  EXPECT_NE(error.find("cut.tlsave"), std::string::npos) << error;
  Turns(3);  // the menu's own start must not wipe the line
  EXPECT_EQ(engine_.scene().name(), "MainMenu");
  EXPECT_EQ(Run({"get SavedGameProblem.active"}), "true\n");
  const std::string said = Run({"get SavedGameProblem:Label.text"});
  EXPECT_NE(said.find("This saved game cannot be taken up: " + temp_ / "cut.tlsave"), std::string::npos)
      << said;

  // A good one starts the game in it.
  Run({"scene Sandbox", "run 2", "set Economy.main.Gold 2468"});
  const std::string good = temp_ / "good.tlsave";
  Run({"save " + nlohmann::json(good).dump(), "scene MainMenu", "frame"});
  ASSERT_TRUE(transfer_.LoadNow(good, error)) << error;
  EXPECT_EQ(Run({"get Economy.main.Gold"}), "2468\n");
}

TEST_F(GameTransferTest, ExportNamesCarryTheLeaderAndTheMomentInPlainFileCharacters) {
  const long long noon = 1798977600;  // a moment; the hour printed is local, so only the shape is checked
  const std::pair<const char*, const char*> cases[] = {
      {"Aren Vale", "tenlands-Aren-Vale-"},
      {"  Şule / Ünal: ../..  ", "tenlands-Şule-Ünal-"},
      {"", "tenlands-"},
      {"///", "tenlands-"},
  };
  for (auto [leader, start] : cases) {
    const std::string name = GameTransfer::ExportName(leader, noon);
    EXPECT_EQ(name.rfind(start, 0), 0u) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(name.size() - std::string(start).size(), std::string("2027-01-03-1200.tlsave").size()) << name;
  }
  EXPECT_LE(GameTransfer::ExportName(std::string(300, 'x'), noon).size(), 80u);
}

TEST(GameTransferWindowTest, AFileDroppedOnTheWindowIsGivenToTheGame) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  std::unique_ptr<SdlPlatform> window = SdlPlatform::Create(TENLANDS_SOURCE_ASSETS, error);
  ASSERT_TRUE(window) << error;
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup("/home/ada/Saved games/spring.tlsave");
  ASSERT_EQ(SDL_PushEvent(&drop), 1) << SDL_GetError();
  std::vector<PointerEvent> events;
  EXPECT_TRUE(window->PollEvents(events));
  GivenFile given;
  ASSERT_TRUE(window->TakeGivenFile(given));
  EXPECT_EQ(given.name, "spring.tlsave");
  EXPECT_EQ(given.path, "/home/ada/Saved games/spring.tlsave");
  EXPECT_FALSE(window->TakeGivenFile(given));
}

}  // namespace
}  // namespace tl
