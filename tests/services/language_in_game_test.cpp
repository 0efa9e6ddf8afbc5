// The text store inside running frames: a broken or missing text file ends
// only the step that looked a text up, the log names it, and the game goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "../support/text_store_test.h"
#include "economy/economy.h"
#include "economy/population.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/widgets/label.h"
#include "screen/economy_screen.h"
#include "services/language/language.h"

namespace tl {
namespace {

constexpr const char* kTexts = R"({"English": {"economic_growth": "Growth", "gold_second": " gold/s"}})";

class LanguageInGameTest : public test::TextStoreTest {
 protected:
  void SetUp() override {
    TextStoreTest::SetUp();
    Settings::SetString("lang", "English");

    GameObject* managers = engine.scene().CreateObject("Managers", nullptr);
    economy = engine.scene().AddComponent<Economy>(managers);
    population = engine.scene().AddComponent<Population>(managers);
    GameObject* label = engine.scene().CreateObject("GrowthLabel", nullptr);
    growthLabel = engine.scene().AddComponent<Label>(label);
    engine.scene().AddComponent<EconomyScreen>(managers)->economyGrowthText = growthLabel;
    engine.scene().BringAlive({managers, label});
    // These cases edit the file from outside between frames and look at the very next frame.
    Language::SetOutsideCheckInterval(std::chrono::nanoseconds::zero());
  }
  void TearDown() override {
    engine.scene().ClearForSceneChange();
    Language::SetOutsideCheckInterval(Language::kDefaultOutsideCheckInterval);
    TextStoreTest::TearDown();
  }

  SilentAudioOutput audio;
  Engine engine{audio};
  Economy* economy = nullptr;
  Population* population = nullptr;
  Label* growthLabel = nullptr;
};

TEST_F(LanguageInGameTest, ATextFileThatBreaksMidGameEndsOnlyTheLookingStepUntilRepaired) {
  ReplaceSource(kTexts);
  engine.Frame(0.5f);
  EXPECT_EQ(growthLabel->text, "Growth: +0 gold/s");
  EXPECT_TRUE(Log::TakeNew().empty());

  ReplaceSource(R"({"English": {"economic_growth": )");
  float peopleBefore = population->TotalPopulation();
  engine.Frame(0.5f);
  std::vector<std::string> lines = Log::TakeNew();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("error: Managers:EconomyScreen Update: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("language_data.json"), std::string::npos) << lines[0];
  EXPECT_EQ(growthLabel->text, "Growth: +0 gold/s");       // the label keeps its last text
  EXPECT_GT(population->TotalPopulation(), peopleBefore);  // the other steps still ran

  ReplaceSource(kTexts);
  economy->_economicGrowthPerSecond = 5;
  engine.Frame(0.5f);
  EXPECT_TRUE(Log::TakeNew().empty());
  EXPECT_EQ(growthLabel->text, "Growth: +5 gold/s");
}

TEST_F(LanguageInGameTest, AFirstRunWithNoTextFileLogsTheFileErrorEveryFrameAndGoesOn) {
  // No source to fetch and no working copy from an earlier run.
  engine.Frame(0.5f);
  engine.Frame(0.5f);
  std::vector<std::string> lines = Log::TakeNew();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("language_data.json"), std::string::npos) << lines[1];
  EXPECT_FLOAT_EQ(population->TotalPopulation(), 10000 + 2 * 0.5f * 2);
}

// Frames look at the files only now and then; what the game itself changes
// must still show at the very next frame, and an outside edit once the
// interval has passed.
TEST_F(LanguageInGameTest, FramesSeeTheGamesOwnChangesAtOnceAndOutsideEditsAfterTheInterval) {
  ReplaceSource(R"({"English": {"economic_growth": "Growth", "gold_second": " gold/s"},)"
                R"( "Turkish": {"economic_growth": "Büyüme", "gold_second": " altın/sn"}})");
  Language::SetOutsideCheckInterval(std::chrono::hours(1));
  engine.Frame(0.5f);
  ASSERT_EQ(growthLabel->text, "Growth: +0 gold/s");

  struct OwnChange {
    const char* name;
    std::function<void()> apply;
    std::string expected;
  };
  const std::vector<OwnChange> changes = {
      {"language chosen", [] { Language::SetLanguage("Turkish"); }, "Büyüme: +0 altın/sn"},
      {"text added", [] { Language::Add(DeviceLanguage::Turkish, "economic_growth", "Artış"); },
       "Artış: +0 altın/sn"},
      {"text removed", [] { Language::Remove(DeviceLanguage::Turkish, "gold_second"); }, "Artış: +0"},
      {"texts cleared", [] { Language::ClearLanguageData(); }, ": +0"},
  };
  for (const OwnChange& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    engine.Frame(0.5f);
    EXPECT_EQ(growthLabel->text, change.expected);
  }

  ReplaceSource(R"({"Turkish": {"economic_growth": "Outside", "gold_second": " altın/sn"}})");
  engine.Frame(0.5f);
  EXPECT_EQ(growthLabel->text, ": +0") << "an outside edit waits for the interval";

  Language::SetOutsideCheckInterval(std::chrono::milliseconds(20));
  ReplaceSource(R"({"Turkish": {"economic_growth": "Dışarıdan", "gold_second": " altın/sn"}})");
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  engine.Frame(0.5f);
  EXPECT_EQ(growthLabel->text, "Dışarıdan: +0 altın/sn");
  EXPECT_TRUE(Log::TakeNew().empty());
}

}  // namespace
}  // namespace tl
