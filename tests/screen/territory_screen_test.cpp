// The map as drawn: each region's picture eases toward the colour of what it
// is, the marks over it say the same in pattern, and the palette setting
// changes both at once.

#include "screen/territory_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/game_scene_fixture.h"
#include "military/combat_manager.h"
#include "military/rival_offensive.h"
#include "military/territory.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/settings.h"
#include "runtime/widgets/outline_renderer.h"
#include "runtime/widgets/sprite_renderer.h"
#include "screen/map_palette.h"

namespace tl {
namespace {

// Checks how each map region is painted and marked for what it is at the moment. SetUp wires a
// palette, the two war managers and a strip of four regions, and each test calls BringAlive before
// its first frame. From there a test changes ownership, selection, war state or the palette
// setting, runs a frame, and compares the region's sprite and outline with the colours that Chosen
// returns. The time scale and the settings are static, so what a test writes there reaches beyond
// the scene objects.
constexpr float kFrame = 1.f / 64;

// Compares with a small tolerance, since eased colours come out of float arithmetic that need not
// agree with Toward to the last bit.
void ExpectColorNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Moves each channel the share f of the way, without a clamp: red from 1 to 0.1 at 0.25 gives 1 -
// 0.9 * 0.25 = 0.775. An f above 1 would overshoot the target.
Color Toward(const Color& from, const Color& to, float f) {
  return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
          from.a + (to.a - from.a) * f};
}

/// Every colour of a palette different, so a look names the one it took.
MapColours Palette(const std::string& name, float shade) {
  // Each colour carries shade in one channel, and SetUp builds the two palettes with 0.9 and 0.6,
  // so a colour taken from the wrong palette is 0.3 off and fails the comparison.
  MapColours c;
  c.name = name;
  c.ours = {0.1f, 0.2f, shade, 1};
  c.conquered = {0.2f, 0.3f, shade, 1};
  c.bordering = {0.3f, shade, 0.1f, 1};
  c.apart = {0.4f, shade, 0.2f, 1};
  c.ourMark = {shade, 0.5f, 0.5f, 0.5f};
  c.borderMark = {shade, 0.6f, 0.1f, 1};
  c.selectedMark = {shade, 0.7f, 0.7f, 1};
  c.danger = {shade, 0.1f, 0.1f, 1};
  return c;
}

/// A strip of four regions, A - B - C - D, each drawn and marked, with a
/// war manager and the rivals' offensive idle. Only A is ours.
class TerritoryScreenTest : public test::GameSceneFixture {
 protected:
  void SetUp() override {
    palette = Add<MapPalette>(Make("Palette"));
    palette->palettes = {Palette("standard", 0.9f), Palette("colour_blind", 0.6f)};
    // These four numbers return as literals in the case table and its checks: 4 or 8 for the
    // width, 0.25 or 0.1 for the dash. Change them together.
    palette->edgeWidth = 4;
    palette->selectedWidth = 8;
    palette->dash = 0.25f;
    palette->dangerDash = 0.1f;
    war = Add<CombatManager>(Make("CombatManager"));
    offensive = Add<RivalOffensive>(Make("RivalOffensive"));

    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      GameObject* object = Make(names[i]);
      // Centres at x = -3, -1, 1 and 3 with squares one unit wide leave a gap of one unit, so no
      // two shapes touch and only borderTerritories makes them neighbours.
      object->localPosition = {-3.f + 2.f * i, 0, 0};
      shapes.push_back(Add<SpriteRenderer>(object));
      marks.push_back(Add<OutlineRenderer>(object));
      Add<PolygonCollider2D>(object)->points = {
          {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
      Territory* t = Add<Territory>(object);
      // Relies on the enumerators counting from 0 in strip order; the tests later name land[1] as
      // Territories::B.
      t->territoryID = static_cast<Territories>(i);
      Add<TerritoryScreen>(object);
      land.push_back(t);
    }
    // Needs a second pass because a region also links to the one after it, which must already
    // exist. The ends get one neighbour, B and C get two.
    for (int i = 0; i < 4; ++i) {
      if (i > 0) land[i]->borderTerritories.push_back(land[i - 1]);
      if (i < 3) land[i]->borderTerritories.push_back(land[i + 1]);
    }
    // With A as the only owned region, B borders our land while C and D lie apart from it.
    land[0]->isOwned = land[0]->isHome = true;
  }

  void TearDown() override {
    scene().ClearForSceneChange();
    // The scale outlives the scene, so a test that pauses must not leave the next one paused.
    Time::SetTimeScale(1);
  }

  // Asks the palette at every call, so expectations follow the setting as soon as it changes.
  const MapColours& Chosen() const { return *palette->Current(); }

  MapPalette* palette = nullptr;
  CombatManager* war = nullptr;
  RivalOffensive* offensive = nullptr;
  // These three run in parallel: one index means the same region in land, shapes and marks.
  std::vector<Territory*> land;
  std::vector<SpriteRenderer*> shapes;
  std::vector<OutlineRenderer*> marks;
};

TEST_F(TerritoryScreenTest, ColoursCloseTheShareDtOfTheGapAndFreezeWhilePaused) {
  BringAlive();
  // No time passes in this frame, so easing could not have moved anything; matching colours mean
  // that they were set outright.
  Frame(1, 0);
  // The map shows its colours from the first frame; the marks take the tap shape's edge.
  ExpectColorNear(shapes[0]->color, Chosen().ours);
  ExpectColorNear(shapes[2]->color, Chosen().apart);
  EXPECT_EQ(marks[1]->points.size(), 4u);

  const Color white = Color::White();
  // Overwriting the drawn colour gives every region the same known start, and the next frame has
  // to ease from what the sprite holds.
  for (SpriteRenderer* shape : shapes) shape->color = white;
  Frame(1, 0.25f);
  ExpectColorNear(shapes[0]->color, Toward(white, Chosen().ours, 0.25f));
  ExpectColorNear(shapes[1]->color, Toward(white, Chosen().bordering, 0.25f));
  ExpectColorNear(shapes[3]->color, Toward(white, Chosen().apart, 0.25f));

  Time::SetTimeScale(0);
  std::vector<Color> before;
  for (SpriteRenderer* shape : shapes) before.push_back(shape->color);
  Frame(5, kFrame);
  for (size_t i = 0; i < shapes.size(); ++i) ExpectColorNear(shapes[i]->color, before[i]);

  // A frame longer than a second lands on the colour, never past it.
  Time::SetTimeScale(1);
  // B's red stands at 0.825 here; an unclamped step of 3 would take it to 0.825 - 0.525 * 3 =
  // -0.75 instead of 0.3.
  Frame(1, 3);
  ExpectColorNear(shapes[1]->color, Chosen().bordering);
  ExpectColorNear(shapes[3]->color, Chosen().apart);
}

TEST_F(TerritoryScreenTest, EachStateOfARegionHasItsOwnColourAndItsOwnPattern) {
  enum class State {
    Home,
    Conquered,
    HomeUnderAttack,
    Bordering,
    Apart,
    Selected,
    OurWarOnIt,
    ItMarchesOnUs
  };
  struct Case {
    const char* name;
    State state;
    // A pointer to member names the colour without fixing the palette, so one row serves both
    // settings.
    Color MapColours::*fill;
    Color MapColours::*edge;  // null: no edge
    bool hatched;
    bool wide;
    float dash;
  };
  const Case cases[] = {
      {"home", State::Home, &MapColours::ours, &MapColours::ourMark, true, false, 0},
      {"conquered", State::Conquered, &MapColours::conquered, &MapColours::ourMark, true, false, 0},
      {"home under attack", State::HomeUnderAttack, &MapColours::ours, &MapColours::danger, true, true, 0.1f},
      {"bordering", State::Bordering, &MapColours::bordering, &MapColours::borderMark, false, false, 0.25f},
      {"apart", State::Apart, &MapColours::apart, nullptr, false, false, 0.25f},
      {"selected", State::Selected, &MapColours::bordering, &MapColours::selectedMark, false, true, 0},
      {"our war on it", State::OurWarOnIt, &MapColours::bordering, &MapColours::danger, false, true, 0.1f},
      {"it marches on us", State::ItMarchesOnUs, &MapColours::bordering, &MapColours::danger, false, true,
       0.1f},
  };
  BringAlive();
  Frame(1, 0);
  for (const char* setting : {"standard", "colour_blind"}) {
    Settings::SetString(MapPalette::kSettingKey, setting);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(setting) + ": " + c.name);
      // Rows share the same regions and managers, so each starts by undoing what earlier ones set:
      // B free, A selected, no army under way. A row added with other state must be undone here as
      // well.
      Territory* region = land[1];  // B borders A
      region->isOwned = false;
      region->isHome = false;
      region->territoryID = Territories::B;
      Territory::Select(Territories::A);
      war->armyGoingToTarget = false;
      war->_target = nullptr;
      offensive->attacker = nullptr;
      offensive->target = nullptr;
      switch (c.state) {
        case State::Home:
          region = land[0];
          break;
        case State::Conquered:
          region->isOwned = true;
          break;
        case State::HomeUnderAttack:
          region = land[0];
          offensive->attacker = land[1];
          offensive->target = land[0];
          offensive->arrivesIn = 30;
          break;
        case State::Bordering:
          break;
        case State::Apart:
          region = land[3];
          break;
        case State::Selected:
          Territory::Select(Territories::B);
          break;
        case State::OurWarOnIt:
          Territory::Select(Territories::B);  // picked too: the war outranks the pick
          war->_target = land[1];
          war->armyGoingToTarget = true;
          // Like arrivesIn above, this is far larger than the 3 seconds of the frame below, so the
          // attack is still under way when the marks are read.
          war->combatTime = 1000;
          break;
        case State::ItMarchesOnUs:
          offensive->attacker = land[1];
          offensive->target = land[0];
          offensive->arrivesIn = 30;
          break;
      }
      // Longer than a second, so the fill arrives in this one frame whatever colour the previous
      // row left behind.
      Frame(1, 3);
      const auto index = std::find(land.begin(), land.end(), region) - land.begin();
      ExpectColorNear(shapes[index]->color, Chosen().*c.fill);
      const OutlineRenderer& drawn = *marks[index];
      if (c.edge) {
        ExpectColorNear(drawn.color, Chosen().*c.edge);
        EXPECT_FLOAT_EQ(drawn.dash, c.dash);
      } else {
        // An edge that is not wanted shows as zero alpha; the dash in that row is then not
        // compared, though the width still is.
        EXPECT_EQ(drawn.color.a, 0) << "no edge";
      }
      EXPECT_EQ(drawn.hatchColor.a > 0, c.hatched);
      if (c.hatched) ExpectColorNear(drawn.hatchColor, Chosen().ourMark);
      EXPECT_FLOAT_EQ(drawn.width, c.wide ? 8 : 4);
    }
  }
  EXPECT_EQ(Chosen().name, "colour_blind") << "the setting picked the palette while the map was up";
}

}  // namespace
}  // namespace tl
