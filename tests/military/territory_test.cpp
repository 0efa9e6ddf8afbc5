#include "military/territory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/game_scene_fixture.h"
#include "military/other_territory.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/random.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"

namespace tl {
namespace {

constexpr float kFrame = 1.f / 64;

/// A strip of four territories, A - B - C - D, each a unit square two units
/// apart on the x axis, under a live camera; the game screen has the rival
/// detail widgets. Only A is owned.
class TerritoryTest : public test::GameSceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(3);
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "population": "People", "military_power": "Might", "soldier_count": "Troops",
      "tank_column": "Tanks", "ship_column": "Ships", "plane_column": "Planes"}})";

    GameObject* eye = Make("MainCamera");
    eye->localPosition = {0, 0, -10};
    Add<Camera>(eye)->orthographicSize = 5;

    ui = Add<UIManager>(Make("UIManager", nullptr, false));
    ui->territoryImage = Add<Image>(Make("TerritoryImage"));
    ui->territoryName = Add<Label>(Make("TerritoryNameText"));
    ui->territoryPop = Add<Label>(Make("TerritoryPopText"));
    ui->territoryPow = Add<Label>(Make("TerritoryPowText"));
    ui->territorySoldier = Add<Label>(Make("TerritorySoldierText"));
    ui->territoryTank = Add<Label>(Make("TerritoryTankText"));
    ui->territoryShip = Add<Label>(Make("TerritoryShipText"));
    ui->territoryPlane = Add<Label>(Make("TerritoryPlaneText"));

    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      GameObject* object = Make(names[i]);
      object->localPosition = {-3.f + 2.f * i, 0, 0};
      Add<PolygonCollider2D>(object)->points = {
          {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
      Territory* t = Add<Territory>(object);
      t->territoryID = static_cast<Territories>(i);
      t->enemyTerritoryName = std::string("Land ") + names[i];
      t->enemyTerritoryImage = Sprite{std::string("rivals/") + names[i]};
      land.push_back(t);
    }
    for (int i = 0; i < 4; ++i) {
      if (i > 0) land[i]->borderTerritories.push_back(land[i - 1]);
      if (i < 3) land[i]->borderTerritories.push_back(land[i + 1]);
    }
    land[0]->isOwned = true;
  }

  void TearDown() override {
    scene().ClearForSceneChange();
    Time::SetTimeScale(1);
  }

  /// Rivals whose figures stay put apart from what a test sets.
  void Begin() {
    BringAlive();
    Frame(1, 0);
  }

  /// A real tap on the screen point over the territory's centre.
  void TapOn(Territory* t) {
    Vector2 at = Camera::Live(scene())->WorldToScreenPoint(t->gameObject()->position());
    engine.input().PointerDown(at);
    engine.input().PointerUp(at);
  }

  UIManager* ui = nullptr;
  std::vector<Territory*> land;
};

TEST_F(TerritoryTest, RivalsGrowEverySecondAndBuyAUnitWhenTheirTreasuryReaches1000) {
  struct Case {
    float money;
    float dt;
    float moneyAfter;
    int unitsBought;
  };
  const Case cases[] = {
      {999, 0.25f, 999.75f, 0},  // just short
      {997, 1, 500, 1},          // reaching 1000 exactly buys in the same frame
      {1600, 0.5f, 1101.5f, 1},  // one unit per frame even when two would fit
  };
  Begin();
  Territory* rival = land[2];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    rival->enemyMoney = c.money;
    rival->enemyPopulation = 100;
    rival->enemySoldierCount = 10;
    int unitsBefore = rival->enemyTankCount + rival->enemyShipCount + rival->enemyAirplaneCount;
    Frame(1, c.dt);
    EXPECT_FLOAT_EQ(rival->enemyMoney, c.moneyAfter);
    EXPECT_FLOAT_EQ(rival->enemyPopulation, 100 + c.dt);
    EXPECT_FLOAT_EQ(rival->enemySoldierCount, 10 + 0.5f * c.dt);
    EXPECT_EQ(rival->enemyTankCount + rival->enemyShipCount + rival->enemyAirplaneCount - unitsBefore,
              c.unitsBought);
  }
}

TEST_F(TerritoryTest, ARichRivalBuysOneUnitAFrameUntilBelow1000AndUsesAllThreeKinds) {
  Begin();
  Territory* rival = land[3];
  rival->enemyMoney = 60000;
  int frames = 0;
  while (rival->enemyMoney >= 1000) {
    int before = rival->enemyTankCount + rival->enemyShipCount + rival->enemyAirplaneCount;
    Frame(1, kFrame);
    ASSERT_EQ(rival->enemyTankCount + rival->enemyShipCount + rival->enemyAirplaneCount, before + 1);
    ASSERT_LT(++frames, 200);
  }
  EXPECT_EQ(frames, 119);  // 60000 less 119 x 500 is 500, plus a few coins of income
  EXPECT_GT(rival->enemyTankCount, 0);
  EXPECT_GT(rival->enemyShipCount, 0);
  EXPECT_GT(rival->enemyAirplaneCount, 0);
  Frame(1, kFrame);  // below 1000 it buys no more
  EXPECT_EQ(rival->enemyTankCount + rival->enemyShipCount + rival->enemyAirplaneCount, 119);
}

TEST_F(TerritoryTest, PowerWeighsShipsAndPlanesDoubleAgainstTanks) {
  struct Case {
    int tanks, ships, planes;
    float power;
  };
  const Case cases[] = {{0, 0, 0, 21}, {1, 0, 0, 24}, {0, 1, 0, 27}, {0, 0, 1, 27}, {2, 1, 3, 51}};
  Begin();
  Time::SetTimeScale(0);  // so the soldiers stay at 1000
  Territory* rival = land[1];
  for (const Case& c : cases) {
    rival->enemySoldierCount = 1000;
    rival->enemyTankCount = c.tanks;
    rival->enemyShipCount = c.ships;
    rival->enemyAirplaneCount = c.planes;
    Frame();
    EXPECT_NEAR(rival->enemyPower, c.power, 1e-4f) << c.tanks << " " << c.ships << " " << c.planes;
  }
}

TEST_F(TerritoryTest, APausedGameFreezesTheRivalsFigures) {
  Begin();
  // A treasury a trade filled while paused buys nothing until the game runs again.
  Time::SetTimeScale(0);
  land[2]->enemyMoney = 1200;
  const float people = land[2]->enemyPopulation;
  Frame(5, kFrame);
  EXPECT_FLOAT_EQ(land[2]->enemyMoney, 1200);
  EXPECT_FLOAT_EQ(land[2]->enemyPopulation, people);
  EXPECT_EQ(land[2]->enemyTankCount + land[2]->enemyShipCount + land[2]->enemyAirplaneCount, 0);
  Time::SetTimeScale(1);
  Frame(1, 3);
  EXPECT_FLOAT_EQ(land[2]->enemyMoney, 1209 - 500);  // the unit is bought once time runs
}

TEST_F(TerritoryTest, OwnedLandTakesIdentifierAAndMakesItsNeighboursBordering) {
  Begin();
  EXPECT_TRUE(land[1]->iHaveBorderline);
  EXPECT_FALSE(land[2]->iHaveBorderline);

  // B is conquered: at its first step as owned land it takes A and C borders us.
  land[1]->isOwned = true;
  Frame(1, kFrame);
  EXPECT_EQ(land[1]->territoryID, Territories::A);
  EXPECT_TRUE(land[2]->iHaveBorderline);
  EXPECT_FALSE(land[3]->iHaveBorderline);
  EXPECT_EQ(land[2]->territoryID, Territories::C);

  // Bordering is never withdrawn, even when nothing owned is next to it any more.
  land[1]->borderTerritories.clear();
  Frame(3, kFrame);
  EXPECT_TRUE(land[2]->iHaveBorderline);
  EXPECT_TRUE(land[1]->iHaveBorderline);
}

TEST_F(TerritoryTest, TappingARivalSelectsItAndFillsItsDetailsOnce) {
  Begin();
  Territory* rival = land[2];
  rival->enemyPopulation = 4500.5f;
  rival->enemyPower = 12.4f;
  rival->enemySoldierCount = 380.5f;
  rival->enemyTankCount = 2;
  rival->enemyShipCount = 0;
  rival->enemyAirplaneCount = 11;
  ui->groups = CGroups::OurTerritoryPressed;

  TapOn(rival);
  EXPECT_EQ(ui->CurrentId(), Territories::C);
  EXPECT_EQ(ui->groups, CGroups::EnemyTerritoryPressed);
  EXPECT_EQ(ui->territoryImage->sprite, Sprite{"rivals/C"});
  EXPECT_EQ(ui->territoryName->text, "Land C");
  EXPECT_EQ(ui->territoryPop->text, "People: 4501");
  EXPECT_EQ(ui->territoryPow->text, "Might: 12");
  EXPECT_EQ(ui->territorySoldier->text, "Troops: 381");
  EXPECT_EQ(ui->territoryTank->text, "Tanks: 2");
  EXPECT_EQ(ui->territoryShip->text, "Ships: 0");
  EXPECT_EQ(ui->territoryPlane->text, "Planes: 11");

  // The details are a snapshot: the rival's growth does not reach them.
  Frame(64, kFrame);
  EXPECT_EQ(ui->territoryPop->text, "People: 4501");

  // Our own land switches to our panel and keeps the last rival selected.
  TapOn(land[0]);
  EXPECT_EQ(ui->groups, CGroups::OurTerritoryPressed);
  EXPECT_EQ(ui->CurrentId(), Territories::C);
  EXPECT_EQ(ui->territoryName->text, "Land C");
}

TEST_F(TerritoryTest, ATapWithAWidgetUnderThePointerIsIgnored) {
  GameObject* cover = MakeWidget("Cover");
  cover->SetSize({1920, 1080});
  Add<Image>(cover)->raycastTarget = true;
  Begin();
  ui->groups = CGroups::OurTerritoryPressed;

  Vector2 at = Camera::Live(scene())->WorldToScreenPoint(land[3]->gameObject()->position());
  engine.input().PointerMove(at);
  land[3]->Tapped();
  EXPECT_EQ(ui->CurrentId(), Territories::A);
  EXPECT_EQ(ui->groups, CGroups::OurTerritoryPressed);
  EXPECT_EQ(ui->territoryName->text, "");

  // Once the panel is gone the same tap selects it.
  cover->SetActive(false);
  land[3]->Tapped();
  EXPECT_EQ(ui->CurrentId(), Territories::D);
}

TEST_F(TerritoryTest, TheCapitalCarriesTheStarFromTheStart) {
  GameObject* star = Make("CapitalStar");
  star->tag = "Star";
  land[3]->isCapital = true;
  Begin();
  EXPECT_EQ(star->position(), land[3]->gameObject()->position());
}

TEST_F(TerritoryTest, AForeignCountryTapOpensItsPanelEvenUnderAWidget) {
  ui->aiPanel = Make("AICountryPanel", nullptr, false);
  ui->aiFlag = Add<Image>(Make("AICountryFlag", ui->aiPanel.get()));
  ui->flag1 = Sprite{"ui/flag_1"};
  ui->flag2 = Sprite{"ui/flag_2"};
  ui->flag3 = Sprite{"ui/flag_3"};
  GameObject* cover = MakeWidget("Cover");
  cover->SetSize({1920, 1080});
  Add<Image>(cover)->raycastTarget = true;
  OtherTerritory* country = Add<OtherTerritory>(Make("CountryRias"));
  country->index = 2;
  Begin();
  country->Tapped();
  EXPECT_TRUE(ui->aiPanel->active());
  EXPECT_EQ(ui->aiFlag->sprite, Sprite{"ui/flag_3"});
}

}  // namespace
}  // namespace tl
