/*
 * Presses keys and types text into a router, then checks where they land: the game speed, the
 * pause panel, a focused text field or the console. Key presses and typed letters go in through
 * separate calls, and each test then reads the state that should or should not have moved. The
 * clock's speed is static state shared between tests, so the fixture resets it before and after
 * each one. Going back with Escape depends on the scene list set there, with Menu ahead of Game.
 */
#include "app/key_router.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/engine_test.h"
#include "../support/temp_folder.h"
#include "app/console_overlay.h"
#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/time.h"
#include "runtime/widgets/text_field.h"
#include "shell/pause_play_menu.h"

namespace tl {
namespace {

class KeyRouterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterAllTypes();  // the console reaches the services by their declared names
    Time::Reset();
    std::filesystem::create_directories(assets.path() / "scenes");
    test::WriteFile(assets / "scenes/Menu.json", R"({"objects": [{"name": "MenuTitle"}]})");
    Files::SetRoots(assets.path().string(), (assets.path() / "data").string());
    engine.SetSceneList({"Menu", "Game"});
    scene().SetName("Game");
  }
  void TearDown() override { Time::Reset(); }

  void Press(std::initializer_list<Key> keys) {
    for (Key key : keys) router.PressKey(key);
  }
  GameObject* Object(const std::string& name) {
    GameObject* object = scene().CreateObject(name, nullptr);
    scene().BringAlive({object});
    return object;
  }
  // Returns the field already focused: the press and release at (960, 540) land on it. No position
  // is set, so the click relies on the default placement covering that point.
  TextField* Field() {
    GameObject* object = scene().CreateObject("NameField", nullptr);
    object->isWidget = true;
    object->SetSize({400, 80});
    auto* field = scene().AddComponent<TextField>(object);
    scene().BringAlive({object});
    engine.input().PointerDown({960, 540});
    engine.input().PointerUp({960, 540});
    return field;
  }

  test::TempFolder assets;
  ConsoleOverlay console{engine};
  KeyRouter router{engine, console};
};

TEST_F(KeyRouterTest, SpaceAndDigitsDriveTheGameSpeedThroughItsSpeedControl) {
  struct Step {
    Key key;
    float speed;
  };
  GameObject* panel = Object("Controls");
  scene().AddComponent<PausePlayMenu>(panel);
  panel->SetActive(false);  // the control's panel may be closed; the keys still reach it
  // A digit also ends a pause by itself: the last two steps go from 0 to 1 on Digit1, with no
  // second Space.
  const std::vector<Step> steps = {
      {Key::Space, 0},  {Key::Space, 1}, {Key::Digit3, 3},
      {Key::Space, 0},  {Key::Space, 3},  // back to the speed it had, not to 1
      {Key::Digit2, 2}, {Key::Space, 0}, {Key::Digit1, 1},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    router.PressKey(steps[i].key);
    EXPECT_EQ(Time::timeScale(), steps[i].speed) << "step " << i;
  }
}

TEST_F(KeyRouterTest, WithoutASpeedControlTheSpeedKeysDoNothing) {
  // A menu paused by a stray Space would leave the next scene stalled.
  Press({Key::Space, Key::Digit3});
  // If the keys worked here, Space alone would leave 0, and Digit3 after it 3.
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(KeyRouterTest, EscapeOpensAndClosesThePausePanelOrGoesBack) {
  GameObject* panel = Object("PausePanel");
  scene().AddComponent<PausePlayMenu>(panel);
  panel->SetActive(false);
  Press({Key::Digit2, Key::Escape});
  EXPECT_TRUE(panel->active());
  EXPECT_EQ(Time::timeScale(), 0) << "the panel says the game is paused";
  Press({Key::Escape});
  EXPECT_FALSE(panel->active());
  EXPECT_EQ(Time::timeScale(), 2) << "closing it goes back to the speed from before";
  // From speed 2, Space pauses at 0, the first Escape opens the panel and the second closes it.
  // The result is 2, not the 0 that held when the panel opened.
  Press({Key::Space, Key::Escape, Key::Escape});  // paused before the panel opened
  EXPECT_EQ(Time::timeScale(), 2);

  scene().Remove(panel);
  // The panel must be really gone before the next press, because Escape goes back a scene only
  // when there is no pause panel to open.
  scene().FlushRemovals();
  Press({Key::Escape});
  engine.Frame(0.01f);
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_NE(scene().Find("MenuTitle"), nullptr);
  Press({Key::Escape});  // on the first scene there is nowhere further back
  engine.Frame(0.01f);
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_TRUE(Log::TakeNew().empty());
}

TEST_F(KeyRouterTest, ATextFieldBeingTypedInTakesTheKeys) {
  // The speed control is there on purpose: without one the speed keys do nothing anyway, and an
  // unchanged speed would prove nothing about the field.
  scene().AddComponent<PausePlayMenu>(Object("Controls"));
  TextField* field = Field();
  ASSERT_TRUE(router.WantsText());
  // Space and digits arrive as typed letters here, so they must not pause or change the speed.
  Press({Key::Space, Key::Digit2});
  // Backspace then takes off the 2 and leaves the trailing space. The Space and Digit2 presses
  // above must add no letters of their own, or the text would not match.
  router.TypeText("Ayşe 2");
  Press({Key::Backspace});
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(field->text, "Ayşe ");
  std::vector<std::string> submitted;
  field->onEndEdit.Connect([&](const ValueList&) { submitted.push_back(field->text); });
  Press({Key::Enter});
  EXPECT_FALSE(router.WantsText());
  EXPECT_EQ(submitted, (std::vector<std::string>{"Ayşe "}));

  // Ctrl+A marks the whole entry, which the next letters replace.
  engine.input().PointerDown({960, 540});
  engine.input().PointerUp({960, 540});
  Press({Key::SelectAll});
  router.TypeText("Can");
  EXPECT_EQ(field->text, "Can");
}

TEST_F(KeyRouterTest, TheConsolePanelRunsCommandsAndRemembersThem) {
  Press({Key::Backquote});
  ASSERT_TRUE(console.open());
  EXPECT_TRUE(router.WantsText());
  router.TypeText("`get Time.timeScale");  // the opening key's own letter is dropped
  Press({Key::Space});                     // typed as text, never a pause
  Press({Key::Enter});
  router.TypeText("get Nowhere.main");
  Press({Key::Enter});
  std::vector<std::string> shown(console.output().begin(), console.output().end());
  // Two commands make four lines, an echo after "> " and then the answer for each.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], "> get Time.timeScale");
  EXPECT_EQ(shown[1], "1");
  EXPECT_EQ(shown[2], "> get Nowhere.main");
  EXPECT_EQ(shown[3].rfind("error: ", 0), 0u) << shown[3];

  // Up walks from the newest command to the older one, Down walks back, and one more Down past the
  // newest gives an empty line.
  Press({Key::Up, Key::Up});
  EXPECT_EQ(console.line(), "get Time.timeScale");
  Press({Key::Down});
  EXPECT_EQ(console.line(), "get Nowhere.main");
  Press({Key::Down});
  EXPECT_EQ(console.line(), "");
  router.TypeText("é");
  Press({Key::Backspace});  // a whole letter, not half of it
  EXPECT_EQ(console.line(), "");

  DrawList frame;
  console.AddTo(frame);
  ASSERT_FALSE(frame.commands.empty());
  EXPECT_EQ(frame.commands.front().kind, DrawKind::RoundedRect);
  EXPECT_EQ(frame.commands.back().text, "> _");
  Press({Key::Escape});
  EXPECT_FALSE(console.open());
  // AddTo appends to the list, so the earlier commands have to go before an empty list can show
  // that a closed console draws nothing.
  frame.commands.clear();
  console.AddTo(frame);
  EXPECT_TRUE(frame.commands.empty());
}

TEST_F(KeyRouterTest, TheConsoleKeepsOnlyItsLatestLines) {
  console.Toggle();
  // Each pass adds an echo and an answer, so twice as many lines arrive as are kept. The last one
  // still being the answer shows that the oldest lines are dropped.
  for (size_t i = 0; i < ConsoleOverlay::kKeptLines; ++i) {
    router.TypeText("get Time.timeScale");
    Press({Key::Enter});
  }
  EXPECT_EQ(console.output().size(), ConsoleOverlay::kKeptLines);
  EXPECT_EQ(console.output().back(), "1");
}

}  // namespace
}  // namespace tl
