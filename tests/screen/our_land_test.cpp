// Our land as the game scene lays it out: the policy buildings and our flag
// stand wholly inside the outline of the land we start with, on no rival's,
// also in a game kept by a version that drew them elsewhere and in red.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/console_game.h"
#include "economy/economy.h"
#include "military/territory.h"
#include "runtime/game_object.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/scene.h"
#include "runtime/widgets/sprite_renderer.h"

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

}  // namespace
}  // namespace tl
