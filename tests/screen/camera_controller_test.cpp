// The map camera: dragging pans it so the touched point stays under the
// finger, it stays inside its bounds, and presses on widgets are left alone.

#include "screen/camera_controller.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"
#include "runtime/input.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"

namespace tl::test {
namespace {

constexpr Vector2 kCentre{960, 540};

/// The map camera (100 px per world unit) inside its bounds, and a button in the top left corner.
class CameraControllerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    auto* sounds = Add<AudioManager>(Make("AudioManager"));
    Sound ocean;
    ocean.name = "Ocean";
    ocean.clip = AudioClip{"sounds/ocean"};
    sounds->sounds.push_back(ocean);

    eye = Make("MainCamera");
    eye->SetPosition({5, 5, -10});
    camera = Add<Camera>(eye);
    camera->orthographicSize = 5.4f;
    controller = Add<CameraController>(eye);

    GameObject* button = MakeWidget("PauseButton");
    button->SetRect({{0, 0}, {0, 0}, {0, 0}, {400, 400}, false});
    Add<Button>(button);
    BringAlive();
    // The pointer rests over the map, away from the button.
    input().PointerMove(kCentre);
    Frame();
  }
  void TearDown() override { scene().ClearForSceneChange(); }

  Input& input() { return engine.input(); }
  /// Press at `from`, move to `to` in `steps` frames and release.
  void Drag(Vector2 from, Vector2 to, int steps = 8) {
    input().PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      input().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frame();
    }
    input().PointerUp(to);
    Frame();
  }
  Vector3 At() const { return eye->position(); }

  GameObject* eye = nullptr;
  Camera* camera = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, StartTakesTheCameraAndPlaysTheSea) {
  EXPECT_EQ(controller->cam.get(), camera);
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"Ocean"});
}

TEST_F(CameraControllerTest, DragKeepsTheTouchedWorldPointUnderThePointer) {
  input().PointerDown(kCentre);
  Frame();
  const Vector3 touched = controller->touchStartPos;
  EXPECT_NEAR(touched.x, 5, 1e-4);
  EXPECT_NEAR(touched.y, 5, 1e-4);

  for (Vector2 to : {Vector2{1060, 540}, Vector2{1060, 390}, Vector2{700, 800}}) {
    input().PointerMove(to);
    Frame();
    Vector3 under = camera->ScreenToWorldPoint(to);
    EXPECT_NEAR(under.x, touched.x, 1e-4);
    EXPECT_NEAR(under.y, touched.y, 1e-4);
  }
  // 100 px right and 150 px down moved the view 1 unit left and 1.5 units up.
  input().PointerUp({700, 800});
  Frame();
  EXPECT_NEAR(At().x, 5 + 2.6f, 1e-4);
  EXPECT_NEAR(At().y, 5 + 2.6f, 1e-4);

  // Letting go leaves the view where it is.
  Frame(10);
  EXPECT_NEAR(At().x, 7.6f, 1e-4);
}

TEST_F(CameraControllerTest, TheViewStaysInsideItsBoundsAtDepthMinusTen) {
  struct Case {
    const char* what;
    Vector3 start;
    Vector2 dragBy;  // screen pixels
    Vector3 expected;
  };
  const Case cases[] = {
      {"inside, no drag", {5, 5, 0}, {0, 0}, {5, 5, -10}},
      {"set past the left and bottom", {-3, -1, -10}, {0, 0}, {-0.66f, -0.2f, -10}},
      {"set past the right and top", {20, 30, 4}, {0, 0}, {13.9f, 11.5f, -10}},
      {"dragged far right stops at the left bound", {5, 5, -10}, {900, 0}, {-0.66f, 5, -10}},
      {"dragged far left stops at the right bound", {5, 5, -10}, {-900, 0}, {13.9f, 5, -10}},
      {"dragged far up stops at the bottom bound", {5, 5, -10}, {0, -800}, {5, -0.2f, -10}},
      {"dragged far down stops at the top bound", {5, 5, -10}, {0, 800}, {5, 11.5f, -10}},
      {"dragged within the bounds", {5, 5, -10}, {-300, 200}, {8, 7, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eye->SetPosition(c.start);
    Frame();
    if (c.dragBy.x != 0 || c.dragBy.y != 0)
      Drag({kCentre.x - c.dragBy.x / 2, kCentre.y - c.dragBy.y / 2},
           {kCentre.x + c.dragBy.x / 2, kCentre.y + c.dragBy.y / 2});
    EXPECT_NEAR(At().x, c.expected.x, 1e-4);
    EXPECT_NEAR(At().y, c.expected.y, 1e-4);
    EXPECT_EQ(At().z, -10);
    EXPECT_NEAR(controller->camPos.x, c.expected.x, 1e-4);
  }
}

TEST_F(CameraControllerTest, PastABoundTheTouchedPointStaysTheAnchor) {
  // Dragged 3 units past the left bound: the view waits at the bound until the
  // touched point can be under the finger again, then follows it.
  eye->SetPosition({0, 5, -10});
  input().PointerDown(kCentre);
  Frame();
  struct Step {
    float fingerX;
    float cameraX;
  };
  for (Step step : {Step{1260, -0.66f}, Step{1060, -0.66f}, Step{1010, -0.5f}, Step{910, 0.5f}}) {
    input().PointerMove({step.fingerX, kCentre.y});
    Frame();
    EXPECT_NEAR(At().x, step.cameraX, 1e-4) << "finger at " << step.fingerX;
  }
  input().PointerUp({910, kCentre.y});
  Frame();
}

TEST_F(CameraControllerTest, PressesOnWidgetsNeverPan) {
  // A drag that begins on the button, then slides out over the map.
  Drag({200, 200}, {1500, 900});
  EXPECT_NEAR(At().x, 5, 1e-4);
  EXPECT_NEAR(At().y, 5, 1e-4);

  // A map drag that crosses the button stands still while over it and follows again afterwards.
  input().PointerDown({1000, 600});
  Frame();
  input().PointerMove({300, 300});
  Frame();
  EXPECT_NEAR(At().x, 5, 1e-4);
  input().PointerMove({500, 600});
  Frame();
  EXPECT_NEAR(At().x, 10, 1e-4);
  EXPECT_NEAR(At().y, 5, 1e-4);
  Vector3 under = camera->ScreenToWorldPoint({500, 600});
  EXPECT_NEAR(under.x, controller->touchStartPos.x, 1e-4);
  input().PointerUp({500, 600});
  Frame();
}

TEST_F(CameraControllerTest, APointerRestingOnAWidgetHoldsTheCameraAsItIs) {
  // Nothing is pressed, yet a pointer over a widget still leaves the view alone:
  // the bounds apply again once it is back over the map.
  input().PointerMove({200, 200});
  eye->SetPosition({20, -3, 0});
  Frame(3);
  EXPECT_EQ(At().x, 20);
  EXPECT_EQ(At().y, -3);
  EXPECT_EQ(At().z, 0);
  input().PointerMove(kCentre);
  Frame();
  EXPECT_NEAR(At().x, 13.9f, 1e-4);
  EXPECT_NEAR(At().y, -0.2f, 1e-4);
  EXPECT_EQ(At().z, -10);
}

}  // namespace
}  // namespace tl::test
