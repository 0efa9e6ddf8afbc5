/*
 * Sends presses, moves, releases and typed text into an engine's input and checks who reacts: a
 * button, a slider, a toggle, a text field or, when no widget takes the press, a collision shape
 * on the map. Every test starts from a scene built anew by Screen, with its button in the middle
 * of a 1920 x 1080 screen, so expected hits follow from sizes and offsets around (960, 540).
 * Further widgets are created, given their components and brought alive before input is sent.
 * Tests run frames by hand where passing time matters.
 */
#include "runtime/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/value_traits.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"

namespace tl {

/// Counts the taps its object's collision shape receives.
class TapProbe : public Component {
  TL_COMPONENT(TapProbe)

 public:
  int taps = 0;
  void Tapped() override { ++taps; }
};

// Lists nothing for the type builder; tests read the count straight off the probe.
void TapProbe::Describe(TypeBuilder<TapProbe>&) {}

namespace {

// The 200 x 100 button around this point covers x 860..1060 and y 490..590, the ranges to check
// the coordinates below against.
constexpr Vector2 kCentre{960, 540};

/// A full-screen backdrop that takes taps, two nested canvas groups holding a
/// button in the middle of the screen, and a caption drawn over the button.
struct Screen {
  // Empties the log first, so a test that counts messages finds none left by an earlier one. The
  // scene is then built from back to front, since a widget created later lies over the earlier
  // ones.
  Screen() {
    Log::SetEcho(false);
    Log::TakeNew();
    back = Widget("Back", nullptr, {1920, 1080});
    backImage = scene().AddComponent<Image>(back);
    backImage->raycastTarget = true;
    outerGroupObject = Widget("Screen", nullptr, {1920, 1080});
    outerGroup = scene().AddComponent<CanvasGroup>(outerGroupObject);
    groupObject = Widget("Panel", outerGroupObject, {1920, 1080});
    group = scene().AddComponent<CanvasGroup>(groupObject);
    buy = Widget("Buy", groupObject, {200, 100});
    button = scene().AddComponent<Button>(buy);
    scene().AddComponent<Image>(buy)->raycastTarget = true;
    caption = Widget("Caption", buy, {200, 100});
    scene().AddComponent<Label>(caption)->text = "Buy";
    scene().BringAlive({back, outerGroupObject, groupObject, buy, caption});
    // The handler captures this, so clicks are counted on the very Screen that was built here; a
    // copied or moved Screen would not see them.
    button->onClick.Connect([this](const ValueList&) { ++clicks; });
  }

  // Without a later SetOffset the widget sits centred on its parent, so its edges are the centre
  // plus or minus half its size. The caller still has to add components and pass the object to
  // BringAlive.
  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* object = scene().CreateObject(name, parent);
    object->isWidget = true;
    object->SetSize(size);
    return object;
  }

  /// A live camera at 108 pixels a unit and a 2 x 2 chest four units right of the
  /// centre, its shape alone on the map (the backdrop no longer takes taps).
  TapProbe* ChestOnTheMap() {
    GameObject* eye = scene().CreateObject("MainCamera", nullptr);
    eye->localPosition = {0, 0, -10};
    // The size is half the view's height in units: 1080 / (2 * 5) gives 108 pixels a unit.
    scene().AddComponent<Camera>(eye)->orthographicSize = 5;
    GameObject* chest = scene().CreateObject("Chest", nullptr);
    chest->localPosition = {4, 0, 0};
    BoxCollider2D* box = scene().AddComponent<BoxCollider2D>(chest);
    // Two units wide around x = 4, the box spans units 3 to 5, which is x 1284..1500 on screen,
    // and y 432..648.
    box->width = 2;
    box->height = 2;
    TapProbe* probe = scene().AddComponent<TapProbe>(chest);
    scene().BringAlive({eye, chest});
    // The backdrop fills the screen and would take the press before the map gets it. Tests switch
    // it back on to play a panel that covers the chest.
    backImage->raycastTarget = false;
    return probe;
  }
  static constexpr Vector2 kOnChest{960 + 4 * 108, 540};

  // No move and no frame come between press and release, so two different points stand for a
  // finger that slid from one to the other.
  void Tap(Vector2 down, Vector2 up) {
    input().PointerDown(down);
    input().PointerUp(up);
  }

  Scene& scene() { return engine.scene(); }
  Input& input() { return engine.input(); }

  // Must be declared before the engine, which is constructed with a reference to it and has to be
  // destroyed first.
  SilentAudioOutput audio;
  Engine engine{audio};
  GameObject *back, *outerGroupObject, *groupObject, *buy, *caption;
  Image* backImage;
  CanvasGroup *outerGroup, *group;
  Button* button;
  int clicks = 0;
};

// Inheriting from Screen gives each test its own scene and lets its body use the members directly.
class InputTest : public ::testing::Test, public Screen {};

TEST_F(InputTest, HitTestFindsTheTopmostWidgetThatTakesInput) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    Vector2 at;
    const char* hit;  // null: nothing
  };
  const std::vector<Case> cases = {
      {"button over the backdrop; the caption over it takes no input", [](Screen&) {}, kCentre, "Buy"},
      {"beside the button", [](Screen&) {}, {100, 100}, "Back"},
      {"group lets taps through", [](Screen& t) { t.group->blocksRaycasts = false; }, kCentre, "Back"},
      {"outer group lets taps through", [](Screen& t) { t.outerGroup->blocksRaycasts = false; }, kCentre,
       "Back"},
      {"non-interactable group still blocks", [](Screen& t) { t.group->interactable = false; }, kCentre,
       "Buy"},
      {"non-interactable button still blocks", [](Screen& t) { t.button->interactable = false; }, kCentre,
       "Buy"},
      {"hidden button", [](Screen& t) { t.buy->SetActive(false); }, kCentre, "Back"},
      {"hidden panel", [](Screen& t) { t.groupObject->SetActive(false); }, kCentre, "Back"},
      {"transparent group still takes taps", [](Screen& t) { t.group->alpha = 0; }, kCentre, "Buy"},
      {"plain picture takes nothing",
       [](Screen& t) {
         // With the backdrop deaf to taps and the button hidden along with its caption, the two
         // groups are all that is left at the centre, and a group by itself is no target.
         t.backImage->raycastTarget = false;
         t.buy->SetActive(false);
       },
       kCentre, nullptr},
      {"a tap target drawn later covers the button",
       [](Screen& t) {
         GameObject* cover = t.Widget("Cover", nullptr, {400, 400});
         t.scene().AddComponent<Image>(cover)->raycastTarget = true;
         t.scene().BringAlive({cover});
       },
       kCentre, "Cover"},
      {"a grown button takes taps where it is drawn",
       [](Screen& t) { t.buy->SetScale(2); },
       {960 + 150, 540},
       "Buy"},
  };
  for (const Case& c : cases) {
    // Each case changes the scene, so it gets its own Screen; on the fixture's one, a hidden
    // button would stay hidden for the cases after it.
    Screen fresh;
    c.change(fresh);
    GameObject* hit = fresh.input().HitTest(c.at);
    // A missing hit becomes the word "nothing" on both sides, which avoids reading a name through
    // null and keeps the failure text readable.
    EXPECT_EQ(hit ? hit->name : "nothing", c.hit ? c.hit : "nothing") << c.what;
  }
}

TEST_F(InputTest, ButtonClicksOnlyWhenPressedAndReleasedOverItWhileAllowed) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    Vector2 down, up;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"a plain tap", [](Screen&) {}, kCentre, kCentre, 1},
      {"moving a little while pressed", [](Screen&) {}, kCentre, {1000, 560}, 1},
      {"button not interactable", [](Screen& t) { t.button->interactable = false; }, kCentre, kCentre, 0},
      {"group not interactable", [](Screen& t) { t.group->interactable = false; }, kCentre, kCentre, 0},
      {"outer group not interactable", [](Screen& t) { t.outerGroup->interactable = false; }, kCentre,
       kCentre, 0},
      {"hidden", [](Screen& t) { t.buy->SetActive(false); }, kCentre, kCentre, 0},
      {"slid off before the release", [](Screen&) {}, kCentre, {100, 100}, 0},
      {"slid onto it", [](Screen&) {}, {100, 100}, kCentre, 0},
      {"on a picture inside the button",
       [](Screen& t) {
         // The icon lies over the middle of the button and takes the hit itself, yet the click has
         // to reach the button above it in the hierarchy.
         GameObject* icon = t.Widget("Icon", t.buy, {50, 50});
         t.scene().AddComponent<Image>(icon)->raycastTarget = true;
         t.scene().BringAlive({icon});
       },
       kCentre, kCentre, 1},
  };
  for (const Case& c : cases) {
    Screen fresh;
    c.change(fresh);
    fresh.Tap(c.down, c.up);
    EXPECT_EQ(fresh.clicks, c.clicks) << c.what;
  }
}

TEST_F(InputTest, PressedButtonRemovedBeforeTheReleaseIsNoClick) {
  input().PointerDown(kCentre);
  scene().Remove(buy);
  // The removal is carried out here, before the release, so input must not go on using the button
  // it saw pressed.
  scene().FlushRemovals();
  input().PointerUp(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(input().pointerHeld());
}

TEST_F(InputTest, FailingClickHandlerIsLoggedAndInputGoesOn) {
  // Joins the counting handler that Screen connected earlier. Both taps must still be counted, and
  // each must leave one log entry.
  button->onClick.Connect([](const ValueList&) { throw std::runtime_error("no gold"); });
  Tap(kCentre, kCentre);
  Tap(kCentre, kCentre);
  EXPECT_EQ(clicks, 2);
  std::vector<std::string> log = Log::TakeNew();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("no gold"), std::string::npos);
}

TEST_F(InputTest, PointerStateLastsAsTheMapReadsIt) {
  input().PointerDown({10, 20});
  EXPECT_TRUE(input().pointerWentDown());
  EXPECT_TRUE(input().pointerHeld());
  // One frame ends the "went down" state, while "held" lasts until the release.
  engine.Frame(0.016f);
  EXPECT_FALSE(input().pointerWentDown());
  EXPECT_TRUE(input().pointerHeld());
  input().PointerMove({30, 40});
  EXPECT_EQ(input().pointerPosition(), (Vector2{30, 40}));
  input().PointerUp({50, 60});
  EXPECT_FALSE(input().pointerHeld());
  EXPECT_EQ(input().pointerPosition(), (Vector2{50, 60}));
}

TEST_F(InputTest, SliderFollowsTheDragFromPressToRelease) {
  GameObject* bar = Widget("Bar", groupObject, {400, 40});  // x 760..1160
  Slider* slider = scene().AddComponent<Slider>(bar);
  GameObject* knob = Widget("Knob", bar, {40, 40});
  Image* knobImage = scene().AddComponent<Image>(knob);
  knobImage->raycastTarget = true;
  slider->image = knobImage;
  scene().BringAlive({bar, knob});
  // Values are (x - 760) / 400: 860 gives 0.25, 960 gives 0.5 and 1060 gives 0.75. The second
  // press at 860 changes nothing and so adds no entry, while the release at 1060 counts although
  // no move went there first.
  std::vector<float> heard;
  slider->onValueChanged.Connect([&](const ValueList& args) {
    float v = 0;
    // A failed ASSERT leaves just this lambda, so the value is not recorded and the comparison
    // below fails too.
    ASSERT_TRUE(Traits<float>::FromValue(args.at(0), v));
    heard.push_back(v);
  });
  input().PointerDown({860, 540});
  input().PointerUp({860, 540});
  input().PointerDown({860, 540});  // on the knob, which now sits there
  input().PointerMove({960, 300});  // leaving the bar keeps dragging it
  input().PointerUp({1060, 540});
  input().PointerMove({760, 540});  // released: moves no longer steer it
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f, 0.75f}));

  // A press at the bar's left end would set 0 if the slider still listened; the group above it
  // switches it off.
  group->interactable = false;
  input().PointerDown({760, 540});
  input().PointerUp({760, 540});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(InputTest, ToggleFlipsAndTextFieldFocusesOnTap) {
  GameObject* option = Widget("Option", groupObject, {50, 50});
  // Moves the centre to x = 660, and the field below goes to 1260, so both stay clear of the
  // button.
  option->SetOffset({-300, 0});
  Toggle* toggle = scene().AddComponent<Toggle>(option);
  GameObject* name = Widget("Name", groupObject, {300, 60});
  name->SetOffset({300, 0});
  TextField* field = scene().AddComponent<TextField>(name);
  scene().BringAlive({option, name});
  Tap({660, 540}, {660, 540});
  EXPECT_TRUE(toggle->isOn());
  Tap({660, 540}, {660, 540});
  EXPECT_FALSE(toggle->isOn());
  // The refused tap comes first; after a successful one the field would already have focus and the
  // check would prove nothing.
  field->interactable = false;
  Tap({1260, 540}, {1260, 540});
  EXPECT_FALSE(field->focused());
  field->interactable = true;
  Tap({1260, 540}, {1260, 540});
  EXPECT_TRUE(field->focused());
}

TEST_F(InputTest, TypingEditsTheTappedFieldUntilTheEditEnds) {
  GameObject* name = Widget("Name", groupObject, {300, 60});
  name->SetOffset({300, 0});
  TextField* field = scene().AddComponent<TextField>(name);
  // Counts characters, not bytes: the final text has four letters but takes five bytes, as its
  // last letter needs two.
  field->characterLimit = 4;
  scene().BringAlive({name});
  std::vector<std::string> ended;
  field->onEndEdit.Connect([&](const ValueList& args) {
    std::string text;
    ASSERT_TRUE(Traits<std::string>::FromValue(args.at(0), text));
    ended.push_back(text);
  });
  input().TypeText("lost");  // nothing focused yet
  Tap({1260, 540}, {1260, 540});
  ASSERT_EQ(input().focusedField(), field);
  input().TypeText("A\x07\xC3\xA7");  // the bell is dropped
  input().EraseLast();                // erases the whole two-byte letter
  input().TypeText("da\xC3\xA7kp");   // beyond the limit is cut
  EXPECT_EQ(field->text, "Ada\xC3\xA7");
  Tap({1260, 540}, {1260, 540});  // tapping the field again keeps the edit going
  EXPECT_TRUE(ended.empty());
  // Lands on the backdrop, away from the field, which ends the edit and reports the final text
  // once.
  Tap({100, 100}, {100, 100});
  EXPECT_EQ(ended, (std::vector<std::string>{"Ada\xC3\xA7"}));
  EXPECT_EQ(input().focusedField(), nullptr);
  input().EndEdit();  // nothing to end: no second event
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputTest, TapsMissingEveryWidgetReachTheShapeUnderTheLiveCamera) {
  TapProbe* probe = ChestOnTheMap();
  const Vector2 onChest = kOnChest;

  Tap(onChest, onChest);
  EXPECT_EQ(probe->taps, 1);
  // This is x = 1608, past the chest's right edge at 1500.
  Tap({960 + 6 * 108, 540}, {960 + 6 * 108, 540});  // beside it
  EXPECT_EQ(probe->taps, 1);
  Tap(onChest, {100, 100});  // a drag off the chest is no tap
  EXPECT_EQ(probe->taps, 1);

  // A panel lying over the map takes the tap.
  engine.Frame(1);
  // The full second that has just passed ends the run of taps on the map. Without it the next tap
  // could still go through to the chest, as the test on a panel opening mid-tapping shows.
  backImage->raycastTarget = true;
  Tap(onChest, onChest);
  EXPECT_EQ(probe->taps, 1);
}

TEST_F(InputTest, ACancelledPressEndsWithoutAClickATapOrAMovedSlider) {
  // A second finger (a pinch) or the system taking the touch over cancels the press.
  TapProbe* probe = ChestOnTheMap();
  GameObject* bar = Widget("Bar", groupObject, {400, 40});  // x 760..1160, over the button
  Slider* slider = scene().AddComponent<Slider>(bar);
  GameObject* knob = Widget("Knob", bar, {40, 40});
  scene().AddComponent<Image>(knob)->raycastTarget = true;
  slider->image = knob->GetComponent<Image>();
  // Down here the bar overlaps neither the button (y 490..590) nor the chest (y 432..648), so each
  // press has one possible target.
  bar->SetOffset({0, 300});  // y 820..860
  scene().BringAlive({bar, knob});
  const Vector2 onChest = kOnChest;

  struct Case {
    const char* what;
    Vector2 at;
  };
  for (const Case& c : {Case{"on the button", kCentre}, Case{"on the map's shape", onChest}}) {
    input().PointerDown(c.at);
    input().PointerCancel();
    input().PointerUp(c.at);  // the lift of a finger that no longer counts
    EXPECT_FALSE(input().pointerHeld()) << c.what;
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->taps, 0);

  input().PointerDown({860, 840});
  const float grabbed = slider->value();
  input().PointerCancel();
  // Were the drag still running, this would bring the slider to (1060 - 760) / 400 = 0.75.
  input().PointerMove({1060, 840});
  input().PointerUp({1060, 840});
  EXPECT_FLOAT_EQ(slider->value(), grabbed) << "a cancelled drag leaves the slider where it was let go";
  EXPECT_FALSE(slider->dragging());

  Tap(kCentre, kCentre);  // and the next press works as ever
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, APanelOpeningMidTappingLetsTheTapsGoOnReachingTheMap) {
  TapProbe* probe = ChestOnTheMap();
  const Vector2 onChest = kOnChest;

  Tap(onChest, onChest);
  backImage->raycastTarget = true;  // a panel opens over the chest
  engine.Frame(0.2f);
  Tap(onChest, onChest);
  Tap({onChest.x + 10, onChest.y}, {onChest.x + 10, onChest.y});  // a finger never lands twice on one pixel
  EXPECT_EQ(probe->taps, 3) << "the panel took taps meant for the map";

  // Elsewhere, or once the tapping has paused, the panel is the player's target.
  Tap({onChest.x + 200, onChest.y}, {onChest.x + 200, onChest.y});
  // A second without taps is a pause, whereas the 0.2 above was not; the same spot now belongs to
  // the panel.
  engine.Frame(1);
  Tap(onChest, onChest);
  EXPECT_EQ(probe->taps, 3);
}

TEST_F(InputTest, ASmallControlTakesPressesFromAFingertipsReachAroundIt) {
  // The button is 200 x 100 in the middle of the screen, on a backdrop that takes taps.
  struct Case {
    const char* what;
    float minimum;
    Vector2 at;
    int clicks;
  };
  const Case cases[] = {
      {"drawn size only", 0, {960, 600}, 0},
      {"just below, within reach", 160, {960, 615}, 1},
      {"just beyond the reach", 160, {960, 625}, 0},
      {"a wide control keeps its own width", 160, {1070, 540}, 0},
      {"on the control itself", 160, {960, 540}, 1},
  };
  for (const Case& c : cases) {
    input().SetMinimumTarget(c.minimum);
    // All cases share one scene and clicks keeps adding up, so the difference is compared. At a
    // minimum of 160 the button's height of 100 grows to y 460..620, which takes 615 but not 625;
    // its width of 200 is already larger and stays.
    int before = clicks;
    Tap(c.at, c.at);
    EXPECT_EQ(clicks - before, c.clicks) << c.what;
  }

  // Where two widened areas meet, the nearer control takes the press; a dimmed one takes none.
  GameObject* other = Widget("Sell", groupObject, {200, 100});
  // Puts the second button at y 660..760. With a minimum of 260 the areas become y 410..670 and
  // 580..840, so they share 580..670.
  other->SetOffset({0, 170});
  auto* sell = scene().AddComponent<Button>(other);
  int sold = 0;
  sell->onClick.Connect([&](const ValueList&) { ++sold; });
  scene().BringAlive({other});
  input().SetMinimumTarget(260);
  // Both areas hold this point, but it is 10 below the first button and 60 above the second, so
  // the first takes it. The next tap, at 660, touches the second.
  Tap({960, 600}, {960, 600});
  Tap({960, 660}, {960, 660});
  EXPECT_EQ(sold, 1);
  button->interactable = false;
  Tap({960, 600}, {960, 600});
  EXPECT_EQ(sold, 2) << "a dimmed control keeps no reach";
}

}  // namespace
}  // namespace tl
