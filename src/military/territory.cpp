#include "military/territory.h"

#include <algorithm>
#include <stdexcept>

#include "military/map_palette.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/outline_renderer.h"
#include "runtime/widgets/sprite_renderer.h"
#include "services/language/attributes.h"
#include "services/screen_text.h"

namespace tl {

namespace {

// Rivals buy a unit once their treasury reaches this, paying half of it.
constexpr float kUnitPurchaseMoney = 1000;
constexpr float kUnitPrice = 500;
constexpr float kSoldiersPerSecond = 0.5f;
constexpr float kMoneyPerSecond = 3;

}  // namespace

void Territory::Describe(TypeBuilder<Territory>& t) {
  t.Field("territoryID", &Territory::territoryID)
      .Field("isCapital", &Territory::isCapital)
      .Field("isOwned", &Territory::isOwned)
      .Field("iHaveBorderline", &Territory::iHaveBorderline)
      .Field("borderTerritories", &Territory::borderTerritories)
      .Field("enemyTerritoryImage", &Territory::enemyTerritoryImage)
      .Field("enemyTerritoryName", &Territory::enemyTerritoryName)
      .Field("enemyPopulation", &Territory::enemyPopulation)
      .Field("enemyPower", &Territory::enemyPower)
      .Field("enemySoldierCount", &Territory::enemySoldierCount)
      .Field("enemyTankCount", &Territory::enemyTankCount)
      .Field("enemyShipCount", &Territory::enemyShipCount)
      .Field("enemyAirplaneCount", &Territory::enemyAirplaneCount)
      .Field("enemyMoney", &Territory::enemyMoney)
      .Field("shape", &Territory::shape)
      .Field("outline", &Territory::outline);
}

void Territory::Created() {
  shape = gameObject()->GetComponent<SpriteRenderer>();
  if (!outline) outline = gameObject()->GetComponent<OutlineRenderer>();
  if (OutlineRenderer* marks = outline.get(); marks && marks->points.empty())
    if (auto* area = gameObject()->GetComponent<PolygonCollider2D>()) marks->points = area->points;
}

void Territory::Removed() {
  // The next map starts with nothing selected.
  selected_ = Territories::A;
}

void Territory::Start() {
  if (!isCapital) return;
  if (GameObject* star = scene().FindWithTag("Star"))
    star->SetPosition(gameObject()->position());
  else
    Log::Error("Territory " + gameObject()->name + ": the capital has no object tagged \"Star\" to mark it");
}

void Territory::Update() {
  float dt = Time::deltaTime();
  if (isOwned)
    UpdateOwned(dt);
  else
    UpdateRival(dt);
  ShowMarks();
}

void Territory::ShowMarks() {
  OutlineRenderer* marks = outline.get();
  const MapPalette* palette = MapPalette::main;
  const MapColours* colours = palette ? palette->Current() : nullptr;
  if (!marks || !colours) return;
  constexpr Color kNone{0, 0, 0, 0};
  marks->width = palette->edgeWidth;
  marks->hatchSpacing = palette->hatchSpacing;
  marks->dash = isOwned ? 0 : palette->dash;
  marks->color = isOwned ? colours->ourMark : iHaveBorderline ? colours->borderMark : kNone;
  marks->hatchColor = isOwned ? colours->ourMark : kNone;
}

void Territory::UpdateOwned(float dt) {
  territoryID = Territories::A;
  EaseColorToward(Attributes::OurColor, dt);
  for (const Ref<Territory>& neighbour : borderTerritories)
    if (neighbour && !neighbour->isOwned) neighbour->iHaveBorderline = true;
}

void Territory::UpdateRival(float dt) {
  enemyPopulation += dt;
  enemySoldierCount += kSoldiersPerSecond * dt;
  enemyMoney += kMoneyPerSecond * dt;
  // A paused game buys nothing, even if a trade has just filled the treasury.
  if (dt > 0 && enemyMoney >= kUnitPurchaseMoney) {
    int32_t kind = Random::Range(0, 3);
    enemyMoney -= kUnitPrice;
    if (kind == 0)
      ++enemyTankCount;
    else if (kind == 1)
      ++enemyShipCount;
    else
      ++enemyAirplaneCount;
  }
  enemyPower = PowerOf(enemySoldierCount, enemyTankCount, enemyShipCount, enemyAirplaneCount);
  EaseColorToward(iHaveBorderline ? Attributes::EnemyColor : Attributes::EnemyNoBorderColor, dt);
}

float Territory::PowerOf(float soldiers, int32_t tanks, int32_t ships, int32_t planes) {
  // Rivals count ships and planes double against our own weighting.
  return (soldiers * 0.0007f + static_cast<float>(tanks) * 0.1f + static_cast<float>(ships) * 0.2f +
          static_cast<float>(planes) * 0.2f) *
         30.0f;
}

int32_t Territory::PurchasesWithin(float seconds) const {
  const float money = enemyMoney + kMoneyPerSecond * std::max(0.0f, seconds);
  if (money < kUnitPurchaseMoney) return 0;
  return static_cast<int32_t>((money - kUnitPurchaseMoney) / kUnitPrice) + 1;
}

float Territory::MostPowerAfter(float seconds) const {
  const float soldiers = enemySoldierCount + kSoldiersPerSecond * std::max(0.0f, seconds);
  return PowerOf(soldiers, enemyTankCount, enemyShipCount + PurchasesWithin(seconds), enemyAirplaneCount);
}

void Territory::EaseColorToward(const Color& target, float dt) {
  if (!shape) return;
  float f = std::clamp(dt, 0.0f, 1.0f);
  Color& c = shape->color;
  c = {c.r + (target.r - c.r) * f, c.g + (target.g - c.g) * f, c.b + (target.b - c.b) * f,
       c.a + (target.a - c.a) * f};
}

void Territory::Tapped() {
  if (IsPointerOverUIObject()) return;
  if (!isOwned) Select(territoryID);
  tapped.Raise(*this);
}

bool Territory::IsPointerOverUIObject() const {
  const Input& input = scene().engine().input();
  return input.HitTest(input.pointerPosition()) != nullptr;
}

}  // namespace tl
