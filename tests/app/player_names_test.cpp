// Whatever a player types as the leader's and the party's names, from the
// main menu into the game scene: the names the fields keep reach the game
// screen as they were kept, and the game draws them without an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "platform/sdl/screenshot.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/text_field.h"
#include "screen/ui_manager.h"
#include "services/game_manager.h"

namespace tl {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Runs the real scenes and assets with a data folder of its own for each test, so no settings or
// saves from elsewhere can change a result.
class PlayerNamesTest : public ::testing::Test {
 protected:
  PlayerNamesTest() {
    Log::SetEcho(false);
    // Empties the log, so the lines a test reads later are its own.
    Log::TakeNew();
    RegisterAllTypes();
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, temp / "data");
    Settings::Open(temp / "data");
    Settings::SetString("lang", "English");
  }
  ~PlayerNamesTest() override {
    // Survivors too, through their hooks, so no single instance outlives the engine.
    engine.scene().RemoveAllBut({});
    Settings::Reset();
  }

  // Swaps the scene at once and runs three short frames, so the checks meet a scene already at
  // work. A failed ASSERT leaves only this helper, not the test that called it.
  void Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(scene, error)) << error;
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 64);
  }
  TextField& Field(const std::string& name) {
    TextField* field = engine.scene().Find(name)->GetComponent<TextField>();
    EXPECT_NE(field, nullptr) << name;
    return *field;
  }

  // Members go in reverse order: the engine first, then the audio output it was given, and the
  // folder last.
  test::TempFolder temp;
  SilentAudioOutput audio;
  Engine engine{audio};
};

TEST_F(PlayerNamesTest, AnyTypedNameReachesTheGameScreenAndDraws) {
  struct Case {
    const char* what;
    std::string leader;
    std::string party;
  };
  // The explicit length 12 keeps the zero byte and all that follows it; without it the string
  // would end after "a". The long names run to 100000 bytes for the first leader and 220000 for
  // the second (11 bytes, 20000 times).
  const std::vector<Case> cases = {
      {"very long", std::string(100000, 'W'), Repeat("Harbour League ", 5000)},
      {"long multi-byte", Repeat("\xC5\x9E\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", 20000),
       Repeat("\xE4\xB8\xAD\xE6\x96\x87", 30000)},
      {"right to left, joiners and combining marks",
       "\xD8\xA7\xD9\x84\xD8\xAD\xD8\xB2\xD8\xA8 e\xCC\x81\xE2\x80\x8F",
       "\xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88 \xE2\x80\x8B"},
      {"control characters and broken UTF-8", std::string("a\0b\tc\x1B[2J\xFF\xC0\xAF", 12),
       "\xED\xA0\x80\xF4\x90\x80\x80x"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("MainMenu");
    Field("LeaderNameField").Submit(c.leader);
    Field("PartyNameField").Submit(c.party);
    // A field may keep something other than what was submitted, so the kept text is the measure
    // from here on, not the case's own. It is copied because the next Load replaces the menu.
    std::string leader = Field("LeaderNameField").text, party = Field("PartyNameField").text;
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->leaderName, leader);
    EXPECT_EQ(GameManager::instance->partyName, party);

    Load("Sandbox");
    ASSERT_NE(UIManager::main, nullptr);
    ASSERT_NE(UIManager::main->leaderName.get(), nullptr);
    EXPECT_EQ(UIManager::main->leaderName->text, leader);
    EXPECT_EQ(UIManager::main->partyText->text, party);

    std::vector<uint8_t> pixels;
    std::string error;
    // Draws one whole frame into memory, so the names go through the real text drawing and not
    // just through the labels.
    EXPECT_TRUE(RenderFrame(BuildDrawList(engine.scene()), TENLANDS_SOURCE_ASSETS, pixels, error)) << error;
    // Other log lines are let through; only those that begin with "error" fail the case.
    for (const std::string& line : Log::TakeNew())
      EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tl
