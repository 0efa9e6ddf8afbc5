/*
 * The tests put real widgets into the scene of an engine with silent audio, change them through
 * their public calls or declared fields, and compare both the state left behind and the values
 * their signals hand to connected handlers. Make does the setup for each test, and the fixture,
 * with its engine and scene, is built anew for each one, so nothing carries over between tests.
 * Pixel expectations assume a 1920 x 1080 screen whose y runs down, with widgets centred on it
 * unless told otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/value_traits.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"

namespace tl {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  // Creates an object, marks it as a widget, adds the component and only then brings the object
  // alive, so the component is already in place at that moment.
  template <class T>
  T* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = engine.scene().CreateObject(name, parent);
    object->isWidget = true;
    T* component = engine.scene().AddComponent<T>(object);
    engine.scene().BringAlive({object});
    return component;
  }

  // The engine is constructed with this output, so it has to be declared first; members are
  // destroyed in reverse order, which ends the engine before its audio.
  SilentAudioOutput audio;
  Engine engine{audio};
};

TEST_F(WidgetsTest, SliderAndScrollbarFireOncePerChangeThroughTheirDeclaredValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Step {
    float set;
    float expected;
    bool fires;
  };
  // Same value twice, out of range on both sides, and NaN, which must not stick.
  const std::vector<Step> steps = {{0.25f, 0.25f, true}, {0.25f, 0.25f, false}, {2, 1, true},
                                   {5, 1, false},        {-1, 0, true},         {nan, 0, false},
                                   {0.5f, 0.5f, true}};
  // Scrollbar is used through a Slider pointer, so one list of steps holds both types to the same
  // behaviour.
  for (bool scrollbar : {false, true}) {
    SCOPED_TRACE(scrollbar ? "Scrollbar" : "Slider");
    Slider* slider = scrollbar ? Make<Scrollbar>("Bar") : Make<Slider>("Bar");
    std::vector<float> heard;
    slider->onValueChanged.Connect([&](const ValueList& args) {
      // An ASSERT inside the lambda leaves only the lambda, so a failed conversion adds nothing to
      // the list and the comparison below fails as well.
      float v = 0;
      ASSERT_TRUE(Traits<float>::FromValue(args.at(0), v));
      heard.push_back(v);
    });
    const FieldInfo* value = slider->Type().FindField("value");
    ASSERT_NE(value, nullptr);
    std::vector<float> expectedHeard;
    // The setter has to return true even for out-of-range numbers and NaN. NaN comes right after
    // -1 was clamped to 0, so the value must still read 0 and no event may fire.
    for (const Step& step : steps) {
      // The console and the scene loader set it through the declaration, code through SetValue.
      ASSERT_TRUE(value->set(slider, Traits<float>::ToValue(step.set)));
      EXPECT_EQ(slider->value(), step.expected);
      if (step.fires) expectedHeard.push_back(step.expected);
    }
    // Comparing whole lists checks count and order together: seven sets give exactly 0.25, 1, 0,
    // 0.5.
    EXPECT_EQ(heard, expectedHeard);
  }
}

TEST_F(WidgetsTest, SliderDragFollowsThePointerAndMovesItsHandle) {
  Slider* slider = Make<Slider>("Bar");
  slider->gameObject()->SetSize({400, 40});  // centred: x 760..1160, y 520..560
  Image* knob = Make<Image>("Knob", slider->gameObject());
  knob->gameObject()->SetSize({40, 40});
  slider->image = knob;
  struct Case {
    bool vertical;
    Vector2 pointer;
    float value;
  };
  // The value is the pointer's share of the bar's full length, clamped to 0..1. Across, 860 is 100
  // px into 400, which gives 0.25; upright, 550 is 10 px above the bottom edge at 560 of a 40 px
  // bar, again 0.25.
  const std::vector<Case> cases = {
      {false, {760, 540}, 0},
      {false, {860, 540}, 0.25f},
      {false, {2000, 0}, 1},
      {false, {0, 540}, 0},
      // Vertical bars grow upwards although the screen's y runs down.
      {true, {960, 560}, 0},
      {true, {960, 550}, 0.25f},
      {true, {960, 0}, 1},
  };
  for (const Case& c : cases) {
    slider->vertical = c.vertical;
    if (c.vertical) slider->gameObject()->SetSize({40, 40});
    slider->DragTo(c.pointer);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.pointer.x << "," << c.pointer.y;
  }
  // The upright cases left the bar 40 px wide, so the wide shape is put back before the handle is
  // checked. SetValue alone must move it: 0.75 of 400 px is 300 px from the left edge at 760.
  slider->vertical = false;
  slider->gameObject()->SetSize({400, 40});
  slider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(knob->gameObject()->screenRect().Center().x, 760 + 300);
}

TEST_F(WidgetsTest, ToggleFiresOnlyWhenItsStateChanges) {
  Toggle* toggle = Make<Toggle>("Secret");
  std::vector<bool> heard;
  toggle->onValueChanged.Connect([&](const ValueList& args) {
    bool v = false;
    ASSERT_TRUE(Traits<bool>::FromValue(args.at(0), v));
    heard.push_back(v);
  });
  // Five calls make three changes. The first one counts because a new toggle starts off; the
  // repeats are silent.
  for (bool on : {true, true, false, false, true}) toggle->SetIsOn(on);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(WidgetsTest, ButtonStaysSilentWhenDisabledOrHidden) {
  Button* button = Make<Button>("Buy");
  int clicks = 0;
  button->onClick.Connect([&](const ValueList&) { ++clicks; });
  button->Click();
  button->interactable = false;
  button->Click();
  // Made interactable again before hiding, so the last click is stopped by the inactive object
  // alone.
  button->interactable = true;
  button->gameObject()->SetActive(false);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

// Submit filters and cuts the entry, stores the result in text and passes that same result to
// onEndEdit. The limit counts code points that survive the filter, and 0 means no limit.
TEST_F(WidgetsTest, TextFieldSubmitKeepsOnlyCleanTextWithinTheLimit) {
  struct Case {
    const char* what;
    std::string entered;
    int32_t limit;
    std::string kept;
  };
  // Some literals are split in two because a hex escape takes in every hex digit after it: written
  // together, \x80 and b would be read as one escape.
  const std::vector<Case> cases = {
      {"plain", "Ada", 24, "Ada"},
      {"cut at the limit", "abcdefghij", 4, "abcd"},
      {"no limit", std::string(100, 'x'), 0, std::string(100, 'x')},
      {"letters count, not bytes", "\xC3\xA7\xC3\xB6\xC5\x9F\xC4\x9F", 3, "\xC3\xA7\xC3\xB6\xC5\x9F"},
      {"emoji at the cut stays whole",
       "ab\xF0\x9F\x98\x80"
       "c",
       3, "ab\xF0\x9F\x98\x80"},
      {"emoji past the cut goes whole", "abc\xF0\x9F\x98\x80", 3, "abc"},
      {"control characters", "a\tb\nc\rd\x1B[31m\x7F", 24, "abcd[31m"},
      {"C1 control",
       "a\xC2\x85"
       "b",
       24, "ab"},
      {"NUL inside", std::string("a\0b", 3), 24, "ab"},
      {"stray continuation byte",
       "a\x80"
       "b",
       24, "ab"},
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       24, "ab"},
      {"overlong three bytes",
       "\xE0\x80\xAF"
       "ok",
       24, "ok"},
      {"surrogate half", "x\xED\xA0\x80y", 24, "xy"},
      {"beyond U+10FFFF", "x\xF4\x90\x80\x80y", 24, "xy"},
      {"cut-short sequence at the end", "abc\xE2\x82", 24, "abc"},
      {"cut-short sequence in the middle",
       "a\xE2\x82"
       "b",
       24, "ab"},
      {"dropped bytes do not count",
       "\x01\x02\x03"
       "abc",
       3, "abc"},
  };
  TextField* field = Make<TextField>("LeaderName");
  std::string ended;
  field->onEndEdit.Connect(
      [&](const ValueList& args) { ASSERT_TRUE(Traits<std::string>::FromValue(args.at(0), ended)); });
  for (const Case& c : cases) {
    // One field serves all the cases, so the limit has to be set before each Submit that applies
    // it.
    field->characterLimit = c.limit;
    field->Submit(c.entered);
    EXPECT_EQ(field->text, c.kept) << c.what;
    EXPECT_EQ(ended, c.kept) << c.what;
  }
}

// SelectAll takes effect only on a focused field. The selection lasts for one edit: the first Type
// replaces everything, and the next one appends.
TEST_F(WidgetsTest, ASelectedEntryIsReplacedByTheNextLetterOrClearedByAnErase) {
  TextField* field = Make<TextField>("LeaderName");
  field->text = "Aren Vale";
  field->SelectAll();
  EXPECT_FALSE(field->allSelected()) << "a field nobody types in has nothing to select";

  field->Focus();
  field->SelectAll();
  field->Type("\xC4\xB0");  // one letter, two bytes
  field->Type("lka");
  EXPECT_EQ(field->text, "\xC4\xB0lka");
  field->EraseLast();
  EXPECT_EQ(field->text, "\xC4\xB0lk") << "without a selection an erase takes one letter";
  field->SelectAll();
  // With everything selected, one erase empties the field instead of taking the last letter.
  field->EraseLast();
  EXPECT_EQ(field->text, "");
  field->Type("Bo");
  EXPECT_EQ(field->text, "Bo") << "the selection went with the erase";

  field->SelectAll();
  field->Submit(field->text);
  EXPECT_FALSE(field->allSelected()) << "a finished edit leaves nothing selected";
}

TEST_F(WidgetsTest, CameraConversionsRoundTripAndMatchTheView) {
  struct Case {
    Vector3 eye;
    float size;
  };
  const std::vector<Case> cameras = {{{0, 0, -10}, 5}, {{3.5f, -2, -10}, 2.5f}, {{13.9f, 11.5f, -10}, 8}};
  for (const Case& c : cameras) {
    Camera* camera = Make<Camera>("Cam");
    // Make marks every object as a widget; the camera is placed in world units, so the mark is
    // taken off before its position is set.
    camera->gameObject()->isWidget = false;
    camera->gameObject()->SetPosition(c.eye);
    camera->orthographicSize = c.size;
    // orthographicSize is half the height of the view, so a size of 5 shows 10 units over 1080 px,
    // or 108 px per unit.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 1080 / (2 * c.size));
    // The centre of the screen is the camera; the top edge is orthographicSize above it.
    Vector3 centre = camera->ScreenToWorldPoint({960, 540});
    EXPECT_FLOAT_EQ(centre.x, c.eye.x);
    EXPECT_FLOAT_EQ(centre.y, c.eye.y);
    EXPECT_NEAR(camera->ScreenToWorldPoint({960, 0}).y, c.eye.y + c.size, 1e-4);
    // Viewport y runs up, unlike screen y, so {0, 0} is the bottom left. Half the width is the
    // size times 16 / 9, about 8.89 units for a size of 5.
    Vector3 bottomLeft = camera->ViewportToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, c.eye.x - c.size * 16 / 9, 1e-4);
    EXPECT_NEAR(bottomLeft.y, c.eye.y - c.size, 1e-4);
    for (Vector2 screen : {Vector2{0, 0}, Vector2{1920, 1080}, Vector2{123.5f, 987}}) {
      Vector2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
      EXPECT_NEAR(back.x, screen.x, 1e-2);
      EXPECT_NEAR(back.y, screen.y, 1e-2);
    }
    // Removed and flushed at once, so the next pass starts without this camera.
    engine.scene().Remove(camera->gameObject());
    engine.scene().FlushRemovals();
  }
}

// Live gives null for a scene without cameras, otherwise the earliest made camera that is active,
// passing over hidden ones.
TEST_F(WidgetsTest, LiveCameraIsTheFirstShownOne) {
  EXPECT_EQ(Camera::Live(engine.scene()), nullptr);
  Camera* map = Make<Camera>("MapCamera");
  Camera* other = Make<Camera>("OtherCamera");
  EXPECT_EQ(Camera::Live(engine.scene()), map);
  map->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Live(engine.scene()), other);
}

}  // namespace
}  // namespace tl
