/*
 * Turns small scenes into draw lists and checks the commands that come out: their order, colours,
 * rectangles and text sizes. Tests assemble widgets through the fixture, and Build brings them
 * alive before flattening the scene; later calls to BuildDrawList read the same scene again after
 * a change. Expected rectangles are in a 1920 x 1080 space with its centre at (960, 540). The last
 * tests leave scenes aside and check the geometry helpers that cut outlines into triangles and
 * round the corners of rectangles.
 */
#include "runtime/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/toggle.h"

namespace tl {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  // Notes the object in made, and it comes alive only with the next Build, so components can still
  // be added to it until then. With no offset set, a parentless widget sits centred on the screen.
  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* object = scene().CreateObject(name, parent);
    object->isWidget = true;
    object->SetSize(size);
    made.push_back(object);
    return object;
  }
  Image* Picture(GameObject* object, const std::string& sprite) {
    Image* image = scene().AddComponent<Image>(object);
    image->sprite.name = sprite;
    return image;
  }
  // Clears made after bringing its objects alive, so a second Build does not bring the same ones
  // alive again. Once nothing new is waiting, tests call BuildDrawList directly.
  DrawList Build() {
    scene().BringAlive(made);
    made.clear();
    return BuildDrawList(scene());
  }
  /// The pictures and texts in drawing order, by name.
  static std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& c : list.commands)
      names.push_back(c.kind == DrawKind::Text ? c.text : c.picture.name);
    return names;
  }
  // Returns the first match as a pointer into the list, so it is valid only while that list lives.
  // Null means that nothing of this name is drawn, which several tests rely on.
  static const DrawCommand* Find(const DrawList& list, const std::string& name) {
    for (const DrawCommand& c : list.commands)
      if (c.picture.name == name || (c.kind == DrawKind::Text && c.text == name)) return &c;
    return nullptr;
  }
  Scene& scene() { return engine.scene(); }

  // Declared before the engine that is built on it, so it is constructed first and destroyed last.
  SilentAudioOutput audio;
  Engine engine{audio};
  std::vector<GameObject*> made;
};

TEST_F(DrawListTest, WidgetsDrawBackToFrontAndHiddenBranchesNotAtAll) {
  GameObject* panel = Widget("Panel", nullptr, {800, 600});
  Picture(panel, "ui/panel");
  GameObject* title = Widget("Title", panel, {400, 80});
  scene().AddComponent<Label>(title)->text = "Economy";
  GameObject* closed = Widget("Closed", panel, {100, 100});
  Picture(closed, "ui/close");
  GameObject* inClosed = Widget("Inside", closed, {50, 50});
  Picture(inClosed, "ui/tick");
  // Switching off the parent alone must hide the tick beneath it as well.
  closed->SetActive(false);
  GameObject* hud = Widget("Hud", nullptr, {1920, 128});
  Picture(hud, "ui/hud_bar");
  // Made after the HUD but a child of the panel: drawn with the panel, under the HUD.
  GameObject* late = Widget("Late", panel, {10, 10});
  Picture(late, "ui/coin");
  EXPECT_EQ(Names(Build()), (std::vector<std::string>{"ui/panel", "Economy", "ui/coin", "ui/hud_bar"}));
}

// The two groups give 0.5 x 0.5 = 0.25, and the card's own 0.8 brings its picture to 0.2. The text
// under the card stays at 0.25, because a picture's alpha is its own and is not handed down to
// children.
TEST_F(DrawListTest, CanvasGroupsMultiplyTheirAlphaIntoEverythingBeneath) {
  GameObject* outer = Widget("Outer", nullptr, {1920, 1080});
  scene().AddComponent<CanvasGroup>(outer)->alpha = 0.5f;
  GameObject* inner = Widget("Inner", outer, {1920, 1080});
  scene().AddComponent<CanvasGroup>(inner)->alpha = 0.5f;
  GameObject* card = Widget("Card", inner, {100, 100});
  Picture(card, "ui/panel")->color = {1, 1, 1, 0.8f};
  GameObject* text = Widget("Text", card, {100, 100});
  scene().AddComponent<Label>(text)->text = "Gold";
  GameObject* gone = Widget("Gone", nullptr, {100, 100});
  scene().AddComponent<CanvasGroup>(gone)->alpha = 0;
  Picture(gone, "ui/notice");
  DrawList list = Build();
  ASSERT_NE(Find(list, "ui/panel"), nullptr);
  EXPECT_FLOAT_EQ(Find(list, "ui/panel")->color.a, 0.2f);
  EXPECT_FLOAT_EQ(Find(list, "Gold")->color.a, 0.25f);
  EXPECT_EQ(Find(list, "ui/notice"), nullptr);  // fully faded: nothing to draw
}

// The button keeps its centre at (960, 540) while 200 x 100 grows to 300 x 150, so its corner
// moves to 960 - 150 = 810 and 540 - 75 = 465. Children take on the same factor: the icon goes
// from 20 to 30 wide and the caption's text from 40 to 60.
TEST_F(DrawListTest, ScaleGrowsAWidgetAboutItsCentreAndCarriesItsChildren) {
  GameObject* button = Widget("Button", nullptr, {200, 100});  // x 860..1060, y 490..590
  Picture(button, "ui/button");
  button->SetScale(1.5f);
  GameObject* icon = Widget("Icon", button, {20, 20});
  RectLayout corner = icon->rect();
  corner.anchor = {0, 0};  // the button's top left corner
  icon->SetRect(corner);
  Picture(icon, "ui/coin");
  GameObject* caption = Widget("Caption", button, {200, 100});
  Label* label = scene().AddComponent<Label>(caption);
  label->text = "Tax";
  label->fontSize = 40;
  DrawList list = Build();
  const ScreenRect& grown = Find(list, "ui/button")->dest;
  EXPECT_FLOAT_EQ(grown.x, 810);
  EXPECT_FLOAT_EQ(grown.y, 465);
  EXPECT_FLOAT_EQ(grown.w, 300);
  EXPECT_FLOAT_EQ(grown.h, 150);
  // The icon sits on the grown corner, grown too.
  Vector2 iconCentre = Find(list, "ui/coin")->dest.Center();
  EXPECT_FLOAT_EQ(iconCentre.x, 810);
  EXPECT_FLOAT_EQ(iconCentre.y, 465);
  EXPECT_FLOAT_EQ(Find(list, "ui/coin")->dest.w, 30);
  EXPECT_FLOAT_EQ(Find(list, "Tax")->fontSize, 60);
}

TEST_F(DrawListTest, ToggleCheckMarkAndPartlyFilledBars) {
  GameObject* option = Widget("Option", nullptr, {60, 60});
  Toggle* toggle = scene().AddComponent<Toggle>(option);
  GameObject* tick = Widget("Tick", option, {60, 60});
  // The toggle starts off, and its graphic is drawn only while it is on, although the tick object
  // itself stays active throughout.
  toggle->graphic = Picture(tick, "ui/tick");
  GameObject* bar = Widget("Bar", nullptr, {400, 40});
  Image* fill = Picture(bar, "ui/bar_track");
  fill->fillAmount = 0.25f;
  DrawList off = Build();
  EXPECT_EQ(Find(off, "ui/tick"), nullptr);
  EXPECT_FLOAT_EQ(Find(off, "ui/bar_track")->dest.w, 100);
  // The source is cut by the same share as the destination, so a quarter-full bar shows a quarter
  // of its picture instead of the whole picture squeezed.
  EXPECT_FLOAT_EQ(Find(off, "ui/bar_track")->sourceWidth, 0.25f);
  toggle->SetIsOn(true);
  EXPECT_NE(Find(BuildDrawList(scene()), "ui/tick"), nullptr);
}

TEST_F(DrawListTest, WorldIsDrawnThroughTheLiveCameraUnderTheWidgets) {
  GameObject* hud = Widget("Hud", nullptr, {1920, 128});
  Picture(hud, "ui/hud_bar");
  GameObject* eye = scene().CreateObject("MainCamera", nullptr);
  eye->localPosition = {2, 1, -10};
  Camera* camera = scene().AddComponent<Camera>(eye);
  // The size is half the visible height in world units: 1080 pixels over 10 units gives 108. Half
  // the screen's width is then just under 9 units, so map/far, 98 units to the right of the
  // camera, falls outside.
  camera->orthographicSize = 5;  // 108 pixels per unit
  camera->background = {0.1f, 0.2f, 0.3f, 1};
  struct Thing {
    const char* name;
    int32_t order;
    Vector3 at;
  };
  // Order first, then scene order; off-screen things are left out.
  const std::vector<Thing> things = {{"map/chest_full", 2, {2, 1, 0}},
                                     {"map/land", 0, {0, 0, 0}},
                                     {"map/town", 2, {3, 1, 0}},
                                     {"map/sea", -1, {0, 0, 0}},
                                     {"map/far", 0, {100, 0, 0}}};
  std::vector<GameObject*> objects{eye};
  for (const Thing& t : things) {
    GameObject* object = scene().CreateObject(t.name, nullptr);
    object->localPosition = t.at;
    SpriteRenderer* sprite = scene().AddComponent<SpriteRenderer>(object);
    sprite->sprite.name = t.name;
    sprite->order = t.order;
    sprite->width = 2;
    objects.push_back(object);
  }
  GameObject* popup = scene().CreateObject("Popup", nullptr);
  popup->localPosition = {2, 2, 0};
  scene().AddComponent<Label>(popup)->text = "+5";
  objects.push_back(popup);
  // These objects were created without Widget and are not in made, so they need their own
  // BringAlive; the Build that follows does it for the HUD.
  scene().BringAlive(objects);
  DrawList list = Build();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"map/sea", "map/land", "map/chest_full", "map/town", "+5",
                                                   "ui/hud_bar"}));
  EXPECT_EQ(list.clear, camera->background);
  const ScreenRect& chest = Find(list, "map/chest_full")->dest;  // on the camera: the screen centre
  EXPECT_FLOAT_EQ(chest.Center().x, 960);
  EXPECT_FLOAT_EQ(chest.Center().y, 540);
  EXPECT_FLOAT_EQ(chest.w, 216);
  EXPECT_FLOAT_EQ(Find(list, "+5")->dest.y, 540 - 108);  // a world unit up is 108 pixels up the screen

  // Without a live camera nothing of the world is drawn, the popup's text included, while widgets
  // need no camera and stay.
  eye->SetActive(false);
  EXPECT_EQ(Names(BuildDrawList(scene())), (std::vector<std::string>{"ui/hud_bar"}));
}

TEST_F(DrawListTest, ControlsLookHoveredPressedAndDisabled) {
  // A grey button with a label on it, and a second one that cannot be used.
  GameObject* ok = Widget("Ok", nullptr, {200, 100});
  Picture(ok, "ui/button")->color = {0.5f, 0.5f, 0.5f, 1};
  scene().AddComponent<Button>(ok);
  scene().AddComponent<Label>(Widget("OkText", ok, {200, 100}))->text = "OK";
  GameObject* off = Widget("Off", nullptr, {200, 100});
  off->SetOffset({0, 300});
  Picture(off, "ui/off")->color = {0.5f, 0.5f, 0.5f, 1};
  scene().AddComponent<Slider>(off)->interactable = false;
  // The returned list is not needed here. The call brings the controls alive, so that the lambdas
  // below can rebuild the list after each pointer event.
  Build();
  Input& input = engine.input();
  // The list is a temporary that lives to the end of this expression, long enough to copy the
  // number out of the command found in it.
  auto red = [&](const std::string& name) { return Find(BuildDrawList(scene()), name)->color.r; };
  auto text = [&] { return Find(BuildDrawList(scene()), "OK")->color.r; };

  EXPECT_FLOAT_EQ(red("ui/button"), 0.5f);
  EXPECT_FLOAT_EQ(red("ui/off"), 0.5f * 0.55f);  // dimmed whatever the pointer does
  input.PointerMove({960, 540});
  EXPECT_GT(red("ui/button"), 0.5f);  // hovered: lighter
  // The second control is centred 300 below the first, at (960, 840), so this move leaves the
  // button and lands on the disabled slider.
  input.PointerMove({960, 840});
  EXPECT_FLOAT_EQ(red("ui/button"), 0.5f);
  EXPECT_FLOAT_EQ(red("ui/off"), 0.5f * 0.55f);  // a disabled control shows no hover
  input.PointerMove({960, 540});
  input.PointerDown({960, 540});
  EXPECT_LT(red("ui/button"), 0.5f);  // pressed: darker
  // The label is a child of the button with a colour of its own, so the press must darken what
  // lies beneath the control as well as its picture.
  EXPECT_LT(text(), 1.0f);
  input.PointerMove({1500, 540});
  EXPECT_FLOAT_EQ(red("ui/button"), 0.5f);  // slid off: this release will not tap it
  input.PointerUp({1500, 540});
  // The pointer is taken away altogether, so the tap that follows starts with no earlier position
  // and no hover.
  input.PointerLeave();
  EXPECT_FLOAT_EQ(red("ui/button"), 0.5f);
  // A tap as a touch screen or a script gives it leaves no hover behind.
  input.PointerDown({960, 540});
  input.PointerUp({960, 540});
  EXPECT_FLOAT_EQ(red("ui/button"), 0.5f);
}

// Two lists built from an unchanged scene must compare equal, while a changed text, a shift of
// half a pixel or a different outline must each be enough to tell them apart. The last two are
// made on copies of the list, so only one field differs at a time.
TEST_F(DrawListTest, SameFrameSeesEveryChange) {
  scene().AddComponent<Label>(Widget("Gold", nullptr, {200, 50}))->text = "100";
  Build();
  DrawList first = BuildDrawList(scene());
  EXPECT_TRUE(SameFrame(first, BuildDrawList(scene())));
  scene().Find("Gold")->GetComponent<Label>()->text = "101";
  EXPECT_FALSE(SameFrame(first, BuildDrawList(scene())));
  DrawList moved = first;
  moved.commands[0].dest.x += 0.5f;
  EXPECT_FALSE(SameFrame(first, moved));
  DrawList shaped = first;
  shaped.commands[0].points = {{0, 0}};
  EXPECT_FALSE(SameFrame(first, shaped));
}

/// Twice the area the triangles cover, so a wrong or overlapping cut shows.
double CoveredArea(const std::vector<Vector2>& points, const std::vector<int>& triangles) {
  double area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 &a = points[triangles[i]], &b = points[triangles[i + 1]], &c = points[triangles[i + 2]];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  return area;
}

TEST(ShapeTest, TriangulationCoversConvexAndConcaveOutlinesExactly) {
  struct Case {
    const char* what;
    std::vector<Vector2> points;
    double doubleArea;
  };
  // The areas are doubled to match CoveredArea. The L is 20 x 10 plus 10 x 10, 300 in all, listed
  // as 600. The arrow is a triangle of 200 less a notch of 50, 150 in all, listed as 300.
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 200},
      {"square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 200},
      {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 600},
      {"arrow with a deep notch", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, 300},
      {"collinear points on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 200},
      {"too few points", {{0, 0}, {1, 1}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> triangles = Triangulate(c.points);
    EXPECT_EQ(triangles.size() % 3, 0u) << c.what;
    EXPECT_NEAR(CoveredArea(c.points, triangles), c.doubleArea, 1e-3) << c.what;
  }
  // A self-crossing outline still ends, with some triangles rather than none.
  EXPECT_FALSE(Triangulate({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).empty());
}

TEST(ShapeTest, RoundedRectOutlineStaysInsideItsRectangle) {
  // The largest radius is far beyond half the rectangle's height of 40. The outline must still
  // touch all four sides without crossing them, just as it does for a radius that fits.
  for (float radius : {0.0f, 10.0f, 500.0f}) {
    ScreenRect rect{100, 200, 300, 80};
    std::vector<Vector2> outline = RoundedRectOutline(rect, radius);
    ASSERT_GE(outline.size(), 4u);
    // Each bound starts beyond the opposite extreme, so the first point already replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vector2& p : outline) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 100, 0.01) << radius;
    EXPECT_NEAR(maxX, 400, 0.01) << radius;
    EXPECT_NEAR(minY, 200, 0.01) << radius;
    EXPECT_NEAR(maxY, 280, 0.01) << radius;
    // Rounded corners leave the very corner out; a square one keeps it.
    bool corner =
        std::any_of(outline.begin(), outline.end(), [](Vector2 p) { return p.x == 100 && p.y == 200; });
    EXPECT_EQ(corner, radius == 0) << radius;
  }
}

}  // namespace
}  // namespace tl
