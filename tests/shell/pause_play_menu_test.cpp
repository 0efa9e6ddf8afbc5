// The pause panel: game speed through its buttons, the two volume sliders and
// leaving for another scene, on a small scene written the way the game's is.

#include "shell/pause_play_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>

#include "../support/game_scene_fixture.h"
#include "../support/temp_folder.h"
#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/scene_loader.h"
#include "runtime/widgets/slider.h"

namespace tl::test {
namespace {

// Builds a small scene from JSON text with an economy, a sound player and a pause panel, then
// works the panel as a player would, by pointer presses on its buttons and sliders. Each fixture
// test starts from the loaded scene after one frame, and checks game time, gold, volumes or the
// scene's name after further frames. The speed and the sound player are reached through statics,
// so a test that changes either has to leave it fit for the next one. The last test stands apart
// from the fixture and compares the speed limit with the buttons in the real game scene.
constexpr float kFrame = 1.f / 64;

// Buttons 100 px wide along the top edge, sliders below them.
constexpr const char* kScene = R"json({"objects": [
  {"name": "AudioManager", "components": {"AudioManager": {"volForAudio": 0.4, "volForMusic": 0.2}}},
  {"name": "Managers", "components": {"Economy": {"_economicGrowthPerSecond": 10}, "Population": {}}},
  {"name": "Canvas", "rect": {"stretch": true, "size": [0, 0]}, "children": [
    {"name": "PausePanel", "rect": {"stretch": true, "size": [0, 0]},
     "components": {"PausePlayMenu": {"audioSlider": "AudioSlider", "musicSlider": "MusicSlider"}},
     "children": [
      {"name": "Speed0", "rect": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 0], "size": [100, 100]},
       "components": {"Button": {"onClick": ["PausePanel:PausePlayMenu.ChangeTimeScale(0)"]}}},
      {"name": "Speed3", "rect": {"anchor": [0, 0], "pivot": [0, 0], "offset": [200, 0], "size": [100, 100]},
       "components": {"Button": {"onClick": ["PausePanel:PausePlayMenu.ChangeTimeScale(3)"]}}},
      {"name": "Resume", "rect": {"anchor": [0, 0], "pivot": [0, 0], "offset": [400, 0], "size": [100, 100]},
       "components": {"Button": {"onClick": ["PausePanel:PausePlayMenu.ChangeTimeScale(1)"]}}},
      {"name": "Leave", "rect": {"anchor": [0, 0], "pivot": [0, 0], "offset": [600, 0], "size": [100, 100]},
       "components": {"Button": {"onClick": ["PausePanel:PausePlayMenu.GoToScene(\"Elsewhere\")"]}}},
      {"name": "AudioSlider", "rect": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 300], "size": [1000, 40]},
       "components": {"Slider": {}}},
      {"name": "MusicSlider", "rect": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 400], "size": [1000, 40]},
       "components": {"Slider": {}}}
    ]}
  ]}
]})json";

class PausePlayMenuTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    // Registered before loading, because the scene text refers to its components by type name.
    RegisterAllTypes();
    std::filesystem::create_directories(Files::Join(Files::assetsFolder(), "scenes"));
    // An empty scene is enough for the Leave button, which only needs a destination it can load.
    std::ofstream(Files::Join(Files::assetsFolder(), "scenes/Elsewhere.json")) << R"({"objects": []})";
    LoadResult loaded = SceneLoader::LoadText(engine, "Pause.json", kScene);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    Frame();
    menu = scene().Find("PausePanel")->GetComponent<PausePlayMenu>();
  }
  void TearDown() override {
    // The time scale outlives the scene, and some tests end at speed 0, so it is set back to 1
    // here.
    scene().RemoveAllBut({});
    Time::SetTimeScale(1);
  }

  void Tap(const std::string& name) {
    Vector2 at = scene().Find(name)->screenRect().Center();
    engine.input().PointerDown(at);
    engine.input().PointerUp(at);
  }
  // Counts real seconds, not game seconds: Run(0.5f) is 32 frames whatever the speed. A fraction
  // of a frame is dropped.
  void Run(float seconds) { Frame(static_cast<int>(seconds / kFrame), kFrame); }

  // Good only while the loaded scene stands; leaving for another scene removes the panel.
  PausePlayMenu* menu = nullptr;
};

TEST_F(PausePlayMenuTest, SpeedZeroFreezesGameTimeWhileTheButtonsStillWork) {
  Tap("Speed0");
  Run(0.5f);
  EXPECT_EQ(Time::timeScale(), 0);
  // Read after the pause has taken hold, so the comparisons below can be exact.
  const float gold = Economy::main->Gold();
  const float clock = Time::time();
  Run(3);
  EXPECT_EQ(Economy::main->Gold(), gold);
  EXPECT_EQ(Time::time(), clock);

  // A tap while paused is handled, and the economy goes on from where it stood.
  Tap("Resume");
  Run(1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_NEAR(Economy::main->Gold(), gold + 10, 0.5f);

  Tap("Speed3");
  Run(1);
  // The gain is counted from the paused amount: 10 from one second at speed 1, then 30 from one
  // second at speed 3.
  EXPECT_NEAR(Economy::main->Gold(), gold + 40, 1.5f);
}

TEST_F(PausePlayMenuTest, SlidersShowTheRunsVolumesAndOnlyLaterMovesChangeThem) {
  AudioManager& player = *AudioManager::main;
  // The scene gives its sliders no value, so 0.4 and 0.2 can only come from the sound player, and
  // showing them must not write anything back.
  EXPECT_FLOAT_EQ(menu->audioSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(menu->musicSlider->value(), 0.2f);
  EXPECT_FLOAT_EQ(player.volForAudio, 0.4f);
  EXPECT_FLOAT_EQ(player.volForMusic, 0.2f);

  menu->audioSlider->SetValue(0.9f);
  EXPECT_FLOAT_EQ(player.volForAudio, 0.9f);
  EXPECT_FLOAT_EQ(player.volForMusic, 0.2f);

  // Dragging the music slider to its right end, as a player does.
  Vector2 right = menu->musicSlider->gameObject()->screenRect().Center();
  // The slider is 1000 wide, so this is its right edge, where the value is 1.
  right.x = menu->musicSlider->gameObject()->screenRect().x + 1000;
  engine.input().PointerDown(right);
  engine.input().PointerUp(right);
  EXPECT_FLOAT_EQ(player.volForMusic, 1.0f);
  EXPECT_FLOAT_EQ(player.volForAudio, 0.9f);
}

TEST_F(PausePlayMenuTest, VolumeWithoutASoundPlayerIsAnErrorNotACrash) {
  AudioManager* player = AudioManager::main;
  AudioManager::main = nullptr;
  EXPECT_THROW(menu->ChangeAudioConfig(0.5f), std::runtime_error);
  EXPECT_THROW(menu->ChangeMusicConfig(0.5f), std::runtime_error);
  // Put back for the code that runs later. EXPECT_THROW does not end the test on failure, so this
  // line is reached either way.
  AudioManager::main = player;
}

TEST_F(PausePlayMenuTest, LeavingAPausedGameKeepsTheSpeed) {
  Tap("Speed0");
  Frame();
  Tap("Leave");
  Frame();
  EXPECT_EQ(scene().name(), "Elsewhere");
  EXPECT_EQ(scene().Find("PausePanel"), nullptr);
  // Changing scene leaves the speed at 0 rather than starting the new scene at 1.
  EXPECT_EQ(Time::timeScale(), 0);
  // The sound player survives with the volumes of this run.
  ASSERT_NE(AudioManager::main, nullptr);
  EXPECT_FLOAT_EQ(AudioManager::main->volForAudio, 0.4f);
}

TEST_F(PausePlayMenuTest, NoWayOfAskingRunsTheGameFasterThanItsFastestSpeed) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float asked;
    float speed;
  };
  // Below zero and NaN both give 0, 0.5 passes unchanged, and anything above 3, infinity included,
  // gives 3.
  for (const Case& c : {Case{-1, 0}, Case{std::nanf(""), 0}, Case{0.5f, 0.5f}, Case{Time::kFastestSpeed, 3},
                        Case{4, 3}, Case{1e8f, 3}, Case{1e30f, 3}, Case{inf, 3}}) {
    Time::SetTimeScale(c.asked);
    EXPECT_EQ(Time::timeScale(), c.speed) << "asked " << c.asked;
  }
  // The same bound holds when the request comes through the panel's own method.
  menu->ChangeTimeScale(1000000);
  EXPECT_EQ(Time::timeScale(), Time::kFastestSpeed);
}

TEST(GameSpeeds, TheFastestSpeedIsTheGameScenesFastestButton) {
  // The bound and the scene's speed buttons are one rule: a faster button would be held back.
  const std::string scene = ReadFile(std::string(TENLANDS_SOURCE_ASSETS) + "/scenes/Sandbox.json");
  // If no button matched, this would stay 0 and the comparison at the end would fail rather than
  // pass on nothing.
  float fastest = 0;
  // Captures whole-number arguments only: ChangeTimeScale(3) yields 3.
  const std::regex speed(R"(ChangeTimeScale\((\d+)\))");
  for (std::sregex_iterator it(scene.begin(), scene.end(), speed), end; it != end; ++it)
    fastest = std::max(fastest, std::stof((*it)[1]));
  EXPECT_EQ(fastest, Time::kFastestSpeed);
}

}  // namespace
}  // namespace tl::test
