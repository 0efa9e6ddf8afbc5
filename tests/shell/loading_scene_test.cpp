// The loading screen: its caption cycles on game time and the game scene
// follows two game seconds after the screen appears.

#include "shell/loading_scene.h"

#include <gtest/gtest.h>

#include "runtime/time.h"
#include "runtime/widgets/label.h"
#include "shell_fixture.h"

namespace tl::test {
namespace {

class LoadingSceneTest : public ShellFixture {
 protected:
  LoadingScene* MakeScreen() {
    GameObject* object = Make("LoadingManager");
    caption = Add<Label>(MakeWidget("LoadingText"));
    caption->text = "from the scene";
    LoadingScene* screen = Add<LoadingScene>(object);
    screen->loadingText = caption;
    scene().SetName("Loading");
    BringAlive();
    return screen;
  }
  Label* caption = nullptr;
};

TEST_F(LoadingSceneTest, CaptionCyclesOnGameTimeAndTheGameSceneFollowsAfterTwoGameSeconds) {
  for (int speed : {1, 2}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    Time::SetTimeScale(static_cast<float>(speed));
    scene().ClearForSceneChange();
    MakeScreen();
    // Each state lasts half a game second: 32 frames of 1/64 s at speed 1, 16 at speed 2.
    const int perState = 32 / speed;
    EXPECT_EQ(caption->text, "Drawing");
    const char* states[] = {"Drawing", "Counting", "Training", "Raising"};
    for (int state = 0; state < 4; ++state) {
      Frame(perState - 1);
      EXPECT_EQ(caption->text, states[state]) << "just before state " << state + 1;
      Frame();
      if (state < 3) {
        EXPECT_EQ(caption->text, states[state + 1]);
      }
    }
    // The change was asked for in the frame that reached two game seconds; it happens at the next.
    EXPECT_EQ(scene().name(), "Loading");
    Frame();
    EXPECT_EQ(scene().name(), "Sandbox");
    EXPECT_NE(scene().Find("SandboxMarker"), nullptr);
  }
}

TEST_F(LoadingSceneTest, PausedScreenWaits) {
  Time::SetTimeScale(0);
  MakeScreen();
  Frame(400);
  EXPECT_EQ(caption->text, "Drawing");
  EXPECT_EQ(scene().name(), "Loading");
}

TEST_F(LoadingSceneTest, KeyWithoutTextShowsAnEmptyCaptionForItsHalfSecond) {
  Settings::SetString("lang", "Turkish");  // only loading_0 has a Turkish text
  LoadingScene* screen = MakeScreen();
  EXPECT_EQ(screen->texts, (std::vector<std::string>{"Ciziliyor", "", "", ""}));
  EXPECT_EQ(caption->text, "Ciziliyor");
  Frame(32);
  EXPECT_EQ(caption->text, "");
  Frame(96);
  Frame();
  EXPECT_EQ(scene().name(), "Sandbox");
}

TEST_F(LoadingSceneTest, UnreadableTextFileKeepsTheSceneCaptionAndStays) {
  std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << "{ not json";
  MakeScreen();
  EXPECT_EQ(caption->text, "from the scene");
  Frame(200);
  EXPECT_EQ(scene().name(), "Loading");
  std::vector<std::string> log = Log::TakeNew();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().rfind("error: ", 0), 0u) << log.front();
}

}  // namespace
}  // namespace tl::test
