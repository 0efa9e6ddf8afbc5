// Our land as the game scene lays it out: the policy buildings and our flag
// stand wholly inside the outline of the land we start with, on no rival's,
// also in a game kept by a version that drew them elsewhere and in red; and
// at the start of a game no panel hides our flag or most of our outline, on
// any screen the game runs on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "economy/economy.h"
#include "military/territory.h"
#include "runtime/game_object.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {
namespace {

using OurLand = test::ConsoleGame;

/// The picture's corners, the middles of its sides and its centre, in the world.
std::vector<Vector3> PointsOf(const GameObject& object) {
  const SpriteRenderer* picture = object.GetComponent<SpriteRenderer>();
  const Vector3 at = object.position();
  const float w = picture ? picture->width / 2 : 0, h = picture ? picture->height / 2 : 0;
  std::vector<Vector3> points;
  for (float dx : {-w, 0.f, w})
    for (float dy : {-h, 0.f, h}) points.push_back({at.x + dx, at.y + dy, at.z});
  return points;
}

/// Our buildings and flag lie wholly on our land and on no rival's.
void ExpectOnOurLand(Scene& scene) {
  const Territory* home = nullptr;
  std::vector<const Territory*> rivals;
  for (const Territory* land : scene.FindAll<Territory>(true))
    (land->isHome ? home : rivals.emplace_back()) = land;
  ASSERT_NE(home, nullptr) << "no land is marked as ours from the start";
  const auto* outline = home->gameObject()->GetComponent<PolygonCollider2D>();
  ASSERT_NE(outline, nullptr);

  std::vector<const GameObject*> ours;
  for (const Ref<GameObject>& buildings : Economy::main->ambiences) ours.push_back(buildings.get());
  ours.push_back(scene.Find("OurFlag"));
  ASSERT_EQ(ours.size(), 4u) << "fields, factory, city and the flag";
  for (const GameObject* object : ours) {
    ASSERT_NE(object, nullptr);
    SCOPED_TRACE(object->name);
    ASSERT_NE(object->GetComponent<SpriteRenderer>(), nullptr);
    for (const Vector3& point : PointsOf(*object)) {
      EXPECT_TRUE(outline->Contains(point)) << point.x << ", " << point.y << " lies off our land";
      for (const Territory* rival : rivals)
        EXPECT_FALSE(rival->gameObject()->GetComponent<PolygonCollider2D>()->Contains(point))
            << point.x << ", " << point.y << " lies on " << rival->enemyTerritoryName;
    }
  }
}

TEST_F(OurLand, OurBuildingsAndFlagStandInsideOurLandsOutline) {
  Run({"scene Sandbox", "frame"});
  ExpectOnOurLand(engine_.scene());
}

TEST_F(OurLand, AGameKeptByAnEarlierVersionShowsTodaysMapOfIt) {
  Run({"scene MainMenu", "frame"});
  ASSERT_EQ(Run({"load " + std::string(TENLANDS_TEST_FIXTURES) + "/format1_mid_game.tlsave"}), "");
  Run({"frame"});
  ExpectOnOurLand(engine_.scene());
  // That game has Agriculture in force: its fields show on our land, in our colour from the first frame.
  EXPECT_EQ(Run({"get AmbienceFields.active"}), "true\n");
  EXPECT_EQ(Run({"get A:SpriteRenderer.color"}), Run({"get @MapPalette.palettes[0].ours"}));
  EXPECT_EQ(Run({"get Attributes.OurColor"}), Run({"get @MapPalette.palettes[0].ours"}));
}

/// Points every `step` reference pixels along our land's outline, on the screen.
std::vector<Vector2> OutlineOnScreen(const GameObject& land, const Camera& camera, float step) {
  const auto* outline = land.GetComponent<PolygonCollider2D>();
  const Vector3 at = land.position();
  std::vector<Vector2> corners, points;
  for (const Vector3& p : outline->points)
    corners.push_back(camera.WorldToScreenPoint({at.x + p.x, at.y + p.y, at.z}));
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    for (float d = 0; d < length; d += step)
      points.push_back({a.x + (b.x - a.x) * d / length, a.y + (b.y - a.y) * d / length});
  }
  return points;
}

/// The shown panel drawn over `point` (any widget whose picture or colour shows there), if one is.
std::string PanelOver(const Scene& scene, Vector2 point) {
  std::string over;
  WalkWidgets(scene, [&](const GameObject& widget, const WidgetState& state) {
    const Image* image = widget.GetComponent<Image>();
    const bool drawn = image && (image->sprite || image->color.a > 0.05f) && state.alpha > 0.05f;
    const ScreenRect& r = state.rect;
    if (drawn && point.x >= r.x && point.x <= r.x + r.w && point.y >= r.y && point.y <= r.y + r.h)
      over = widget.name;
  });
  return over;
}

TEST_F(OurLand, AtTheStartNoPanelHidesOurFlagOrMostOfOurOutline) {
  struct Window {
    const char* name;
    float width, height;  // screen units
    float readable;       // the least readable text there, screen units
    int textSize;         // percent: a phone starts at the largest
  };
  const Window windows[] = {{"1920 x 1080", 1920, 1080, 10, 100},
                            {"1280 x 720", 1280, 720, 10, 100},
                            {"640 x 480", 640, 480, 10, 100},
                            {"640 x 480 at 130 %", 640, 480, 10, 130},
                            {"a phone held sideways", 844, 390, 11, 130}};
  for (const Window& window : windows)
    for (const char* language : {"English", "Turkish"}) {
      SCOPED_TRACE(std::string(window.name) + " in " + language);
      const float scale = std::min(window.width / 1920, window.height / 1080);
      Settings::SetString("lang", language);
      Settings::SetInt("config", 1);
      Settings::SetInt("text_size", window.textSize);
      engine_.SetLeastText(window.readable / scale);
      Run({"scene Sandbox", "run 0.5"});
      const Scene& scene = engine_.scene();
      const Camera* camera = scene.Find("MainCamera")->GetComponent<Camera>();
      const GameObject* flag = scene.Find("OurFlag");
      ASSERT_TRUE(camera && flag);
      std::string overFlag;
      for (const Vector3& point : PointsOf(*flag))
        if (std::string panel = PanelOver(scene, camera->WorldToScreenPoint(point)); !panel.empty())
          overFlag = panel;
      EXPECT_EQ(overFlag, "") << "a panel over our flag";
      const std::vector<Vector2> outline = OutlineOnScreen(*flag->parent(), *camera, 10);
      std::ostringstream hidden;
      size_t covered = 0;
      for (const Vector2& point : outline)
        if (std::string panel = PanelOver(scene, point); !panel.empty()) {
          if (covered++ < 4) hidden << " " << panel << " at " << point.x << ", " << point.y << ";";
        }
      // Three quarters of it in sight, whatever the screen: the player sees the land's shape at once.
      EXPECT_LE(covered * 4, outline.size())
          << covered << " of " << outline.size() << " points of our outline are hidden:" << hidden.str();
    }
}

}  // namespace
}  // namespace tl
