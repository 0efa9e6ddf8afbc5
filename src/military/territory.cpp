/*
 * Advances a region every frame along one of two paths chosen by isOwned: owned land marks its
 * rival neighbours as bordering, rival land grows and recomputes its power. War states are not
 * stored but worked out from CombatManager and RivalOffensive, and the selection is one value
 * shared by all regions. PurchasesWithin and MostPowerAfter forecast the growth done in
 * UpdateRival, so the rates and prices must stay common to both.
 */
#include "military/territory.h"

#include <algorithm>
#include <stdexcept>

#include "military/combat_manager.h"
#include "military/rival_offensive.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "services/screen_text.h"

namespace tl {

namespace {

// Rivals buy a unit once their treasury reaches this, paying half of it.
constexpr float kUnitPurchaseMoney = 1000;
// Below the purchase threshold, so buying never pushes a treasury under zero: at least 500 is
// left.
constexpr float kUnitPrice = 500;
constexpr float kSoldiersPerSecond = 0.5f;
constexpr float kMoneyPerSecond = 3;

}  // namespace

void Territory::Describe(TypeBuilder<Territory>& t) {
  t.Field("territoryID", &Territory::territoryID)
      .Field("isCapital", &Territory::isCapital)
      .Field("isOwned", &Territory::isOwned)
      .Field("isHome", &Territory::isHome)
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
      .ReadOnly("selected", &Territory::IsSelected)
      .ReadOnly("atWar", &Territory::AtWar)
      .ReadOnly("underAttack", &Territory::UnderAttack);
}

bool Territory::AtWar() const {
  const CombatManager* war = CombatManager::main;
  const RivalOffensive* offensive = RivalOffensive::main;
  // A missing manager counts as no march from its side.
  const bool ourArmyComing = war && war->armyGoingToTarget && war->_target.get() == this;
  return ourArmyComing || (offensive && offensive->Marching() && offensive->attacker.get() == this);
}

bool Territory::UnderAttack() const {
  const RivalOffensive* offensive = RivalOffensive::main;
  // Ownership is tested too, so a target that changes hands during the march stops counting as
  // under attack.
  return isOwned && offensive && offensive->Marching() && offensive->target.get() == this;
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
    UpdateOwned();
  else
    UpdateRival(dt);
}

void Territory::UpdateOwned() {
  // From here on the region's own identifier survives only in its object's name, which
  // RivalOffensive reads when the land is lost.
  territoryID = Territories::A;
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
    // One unit a frame at most: a treasury of 2500 is spent over four frames, down to 500 plus the
    // income meanwhile.
    enemyMoney -= kUnitPrice;
    if (kind == 0)
      ++enemyTankCount;
    else if (kind == 1)
      ++enemyShipCount;
    else
      ++enemyAirplaneCount;
  }
  // Comes after the purchase so a new unit counts in the same frame, and runs in a paused game
  // too, so forces changed elsewhere still show.
  enemyPower = PowerOf(enemySoldierCount, enemyTankCount, enemyShipCount, enemyAirplaneCount);
}

// A tank is worth 3 points, a ship or plane 6. For example, 1000 soldiers, 2 tanks and 1 ship give
// (0.7 + 0.2 + 0.2) * 30 = 33.
float Territory::PowerOf(float soldiers, int32_t tanks, int32_t ships, int32_t planes) {
  // Rivals count ships and planes double against our own weighting.
  return (soldiers * 0.0007f + static_cast<float>(tanks) * 0.1f + static_cast<float>(ships) * 0.2f +
          static_cast<float>(planes) * 0.2f) *
         30.0f;
}

int32_t Territory::PurchasesWithin(float seconds) const {
  const float money = enemyMoney + kMoneyPerSecond * std::max(0.0f, seconds);
  if (money < kUnitPurchaseMoney) return 0;
  // The first unit needs the full threshold, each further one 500 more: 1600 gives 600 / 500, cut
  // to 1, plus 1, so 2 units (1600 to 1100 to 600).
  return static_cast<int32_t>((money - kUnitPurchaseMoney) / kUnitPrice) + 1;
}

float Territory::MostPowerAfter(float seconds) const {
  const float soldiers = enemySoldierCount + kSoldiersPerSecond * std::max(0.0f, seconds);
  // Ships stand in for the strongest kind, as planes weigh the same. Over 60 seconds a treasury of
  // 900 reaches 1080 and buys one, which with 30 new soldiers adds 6 + 0.63 power.
  return PowerOf(soldiers, enemyTankCount, enemyShipCount + PurchasesWithin(seconds), enemyAirplaneCount);
}

void Territory::Tapped() {
  if (IsPointerOverUIObject()) return;
  // Selecting comes before the broadcast so listeners see the new choice. Owned land is left out
  // because its identifier is A, which would replace the rival picked last.
  if (!isOwned) Select(territoryID);
  tapped.Raise(*this);
}

bool Territory::IsPointerOverUIObject() const {
  const Input& input = scene().engine().input();
  return input.HitTest(input.pointerPosition()) != nullptr;
}

}  // namespace tl
