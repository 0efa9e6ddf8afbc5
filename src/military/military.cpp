/*
 * Keeps the nation's forces: each frame it works out the military power, adds soldiers and
 * advances the single production line. Build takes the gold and fills buildSlot, and Update then
 * calls StartProgress until the unit is counted and the line is free. The table kUnits ties each
 * unit kind to the members that hold its count, price, speed and picture, so methods look up a row
 * instead of testing the kind. isBuilding blocks further orders while canProgressContinue drives
 * the progress; Build sets both and completion clears both.
 */
#include "military/military.h"

#include <cmath>
#include <iterator>

#include "economy/economy.h"
#include "economy/population.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/particle_system.h"
#include "runtime/time.h"
#include "services/announcements.h"
#include "services/audio_manager.h"
#include "services/difficulty.h"
#include "services/game_manager.h"
#include "services/localized.h"
#include "services/notices.h"
#include "society/stability.h"

namespace tl {

void Military::Describe(TypeBuilder<Military>& t) {
  t.Singleton("main", &Military::main)
      .Field("power", &Military::power)
      .Field("smoking", &Military::smoking_)
      .Field("soldierCount", &Military::soldierCount)
      .Field("tankCount", &Military::tankCount)
      .Field("shipCount", &Military::shipCount)
      .Field("planeCount", &Military::planeCount)
      .Field("atomicCount", &Military::atomicCount)
      .Field("buildsPanel", &Military::buildsPanel)
      .Field("engineerPanel", &Military::engineerPanel)
      .Field("tankBuild", &Military::tankBuild)
      .Field("shipBuild", &Military::shipBuild)
      .Field("planeBuild", &Military::planeBuild)
      .Field("nukeBuild", &Military::nukeBuild)
      .Field("ticks", &Military::ticks)
      .Field("particle", &Military::particle)
      .Property("isKestrinActive", &Military::isKestrinActive, &Military::SetIsKestrinActive)
      .Property("isUlvaneActive", &Military::isUlvaneActive, &Military::SetIsUlvaneActive)
      .Field("tankProductionSpeed", &Military::tankProductionSpeed)
      .Field("shipProductionSpeed", &Military::shipProductionSpeed)
      .Field("planeProductionSpeed", &Military::planeProductionSpeed)
      .Field("atomicProductionSpeed", &Military::atomicProductionSpeed)
      .Field("bramPower", &Military::bramPower)
      .Field("tankCost", &Military::tankCost)
      .Field("shipCost", &Military::shipCost)
      .Field("planeCost", &Military::planeCost)
      .Field("atomCost", &Military::atomCost)
      .Field("buildSlot", &Military::buildSlot)
      .Field("progressForBuilding", &Military::progressForBuilding)
      .Field("maxProgress", &Military::maxProgress)
      .Field("canBuildAtom", &Military::canBuildAtom)
      .Field("canProgressContinue", &Military::canProgressContinue)
      .Field("isBuilding", &Military::isBuilding)
      .Field("tankMultiplier", &Military::tankMultiplier)
      .Field("shipMultiplier", &Military::shipMultiplier)
      .Field("planeMultiplier", &Military::planeMultiplier)
      .Field("economy", &Military::economy)
      .Field("population", &Military::population)
      .Field("stability", &Military::stability)
      .Operation("OpeningBuildsPanel", &Military::OpeningBuildsPanel)
      .Operation("Build", &Military::Build)
      .Operation("EngineerPanelControl", &Military::EngineerPanelControl)
      .Operation("Engineer", &Military::Engineer);
}

namespace {

// One row per unit kind: the declared members holding its count, price,
// production speed and production-line picture, and what finishing it shows.
struct UnitRow {
  Buildings kind;
  // Pointers to members name a field, not an object. `this->*row.count` applies one to the
  // Military at hand, which lets a single constant table serve for reading and writing.
  int32_t Military::*count;
  int32_t Military::*cost;
  float Military::*speed;
  float speedShare;  // an atomic weapon takes twice as long
  Ref<GameObject> Military::*picture;
  CompletedPicture completed;
  const char* finishKey;
};

// The order counts: Engineer takes rows 0 to 2 by index as tank, ship and plane, and LineRow falls
// back on the last row as the atomic weapon. A new kind must leave those places as they are.
const UnitRow kUnits[] = {
    {Buildings::Tank, &Military::tankCount, &Military::tankCost, &Military::tankProductionSpeed, 1,
     &Military::tankBuild, CompletedPicture::Tank, "tank_finish"},
    {Buildings::Ship, &Military::shipCount, &Military::shipCost, &Military::shipProductionSpeed, 1,
     &Military::shipBuild, CompletedPicture::Ship, "ship_finish"},
    {Buildings::Plane, &Military::planeCount, &Military::planeCost, &Military::planeProductionSpeed, 1,
     &Military::planeBuild, CompletedPicture::Plane, "plane_finish"},
    {Buildings::Atomic, &Military::atomicCount, &Military::atomCost, &Military::atomicProductionSpeed, 0.5f,
     &Military::nukeBuild, CompletedPicture::Atomic, "atom_finish"},
};

/// The row of `kind`; null for None (and for a value no kind has).
const UnitRow* RowOf(Buildings kind) {
  for (const UnitRow& row : kUnits)
    if (row.kind == kind) return &row;
  return nullptr;
}

/// What is on the production line: anything but a tank, ship or plane is built as an atomic weapon.
const UnitRow& LineRow(Buildings kind) {
  const UnitRow* row = RowOf(kind);
  return row ? *row : kUnits[std::size(kUnits) - 1];
}

}  // namespace

bool Military::isUlvaneActive() const {
  // The flag lives in Stability, so there is one value to keep. The component's own reference goes
  // first, then the main instance, and with neither the answer is false.
  const Stability* society = stability ? stability.get() : Stability::main;
  return society && society->isUlvaneActive;
}

void Military::SetIsUlvaneActive(bool value) {
  // With no Stability to hold it, the value is dropped.
  if (Stability* society = stability ? stability.get() : Stability::main) society->isUlvaneActive = value;
}

void Military::Start() {
  ReachMains(economy, population, stability);
  progressForBuilding = 0;
  maxProgress = 100;
  if (const GameManager* game = GameManager::instance) {
    // The multipliers chosen for this game replace those the component was set up with; without a
    // GameManager the latter stay.
    tankMultiplier = game->tankMultiplier;
    shipMultiplier = game->shipMultiplier;
    planeMultiplier = game->planeMultiplier;
  }
  DiscountUnits(Difficulty::Current().unitPriceFactor);
}

void Military::DiscountUnits(float factor) {
  if (factor == 1) return;  // Normal keeps the scene's prices to the gold
  // Changes the stored prices in place, rounded to the nearest whole with halves away from zero:
  // 50 at a factor of 1.25 is 62.5 and becomes 63. A second call would apply the factor again,
  // making 79, so it belongs in Start and not in a step that repeats.
  for (const UnitRow& row : kUnits)
    this->*row.cost = static_cast<int32_t>(std::lround(static_cast<float>(this->*row.cost) * factor));
}

void Military::Update() {
  // Worked out before soldiers and production move on, so a unit finished in this frame adds to
  // the power from the next one.
  power = ComputePower();
  SoldierCount();
  if (canProgressContinue) {
    StartProgress(buildSlot);
    // smoking_ remembers whether the particles are running, so Play and Stop are called only when
    // that changes and not in every frame.
    if (particle && !smoking_) {
      particle->Play();
      smoking_ = true;
    }
  } else if (particle && smoking_) {
    particle->Stop();
    smoking_ = false;
  }
}

float Military::ComputePower() const {
  // Single precision throughout and the terms in this order, so battles
  // compare exactly the figure the screen shows.
  const float soldiers = soldierCount * 0.0007f * bramPower;
  const float tanks = static_cast<float>(tankCount) * 0.1f * static_cast<float>(tankMultiplier);
  const float ships = static_cast<float>(shipCount) * 0.1f * static_cast<float>(shipMultiplier);
  const float planes = static_cast<float>(planeCount) * 0.1f * static_cast<float>(planeMultiplier);
  const float atomics = static_cast<float>(atomicCount) * 2;
  // With bramPower and the multipliers at 1, a soldier is worth 0.021 points, a tank, ship or
  // plane 3, and an atomic weapon 60. So 1000 soldiers, 10 tanks and one atomic weapon make 21 +
  // 30 + 60, about 111.
  return (soldiers + tanks + ships + planes + atomics) * 30;
}

int32_t Military::CostOf(Buildings kind) const {
  const UnitRow* row = RowOf(kind);
  // A kind without a row costs 0; Build turns None away before it asks for a price.
  return row ? this->*row->cost : 0;
}

GameObject* Military::BuildPicture(Buildings kind) const {
  const UnitRow* row = RowOf(kind);
  return row ? (this->*row->picture).get() : nullptr;
}

void Military::SoldierCount() {
  // Soldiers come from the people: never more of them than there are people.
  if (population && population->TotalPopulation() < soldierCount) {
    // Growth is skipped in this frame, as it would lift the count above the limit again. In other
    // frames the growth below can overshoot by one frame's worth, and this check takes that back
    // in the next.
    soldierCount = population->TotalPopulation();
    return;
  }
  const float dt = Time::deltaTime();
  // The rates are per second and add up: with both bonuses active and a soldierIncrease of 1, a
  // frame of 0.5 seconds brings (2 + 5 + 1) * 0.5 = 4 soldiers.
  if (isKestrinActive_) soldierCount += 2 * dt;
  if (isUlvaneActive()) soldierCount += 5 * dt;
  soldierCount += (stability ? stability->soldierIncrease : 0.f) * dt;
  // A negative soldierIncrease can drain the count, and Battle::Apply adds its changes without a
  // limit, so the floor at zero is restored here.
  if (soldierCount <= 0) soldierCount = 0;
  if (tankCount < 0) tankCount = 0;
  if (shipCount < 0) shipCount = 0;
  if (planeCount < 0) planeCount = 0;
}

void Military::StartProgress(Buildings whatBuild) {
  // Needed ahead of LineRow, which would take None for an atomic weapon.
  if (whatBuild == Buildings::None) return;  // nothing on the line to advance
  // Finished only in the frame after the progress reached the goal, so the
  // label has shown the full bar once.
  const UnitRow& unit = LineRow(whatBuild);
  if (progressForBuilding >= maxProgress) {
    ++(this->*unit.count);
    canProgressContinue = false;
    // whatBuild is a copy, so emptying the slot does not lose the kind, which the picture below
    // still needs.
    buildSlot = Buildings::None;
    progressForBuilding = 0;
    if (GameObject* picture = BuildPicture(whatBuild)) picture->SetActive(false);
    Announcements::completed.Raise(unit.completed, Localized(unit.finishKey));
    AudioManager::PlayOnMain("Completed");
    // Comes after the announcement, so a listener that calls Build while `completed` is raised is
    // still refused.
    isBuilding = false;
    return;
  }
  const float dt = Time::deltaTime();
  // Start sets the goal to 100, so at a speed of 5 a tank takes 20 seconds and an atomic weapon,
  // with its share of 0.5, takes 40.
  progressForBuilding += this->*unit.speed * dt * unit.speedShare;
}

// Gives the key of the notice that explains the refusal, or null when the kind may be built.
// Technology is asked for first, then the permission bought through Engineer. The other kinds have
// no lock here; OpeningBuildsPanel checks industry for them.
const char* Military::LockOf(Buildings kind) const {
  if (kind != Buildings::Atomic) return nullptr;
  if (!economy || !economy->techUnlocked) return "technology_error";
  if (!canBuildAtom) return "atom_error";
  return nullptr;
}

void Military::Build(const std::string& building) {
  // Tested here as well as in OpeningBuildsPanel, because Build is an operation of its own and can
  // be called without going through that method.
  if (isBuilding) {
    Notices::Show("vehicle_error");
    SetShown(buildsPanel, false);
    return;
  }
  const int value = EnumInfoOf(Buildings::None).ValueOf(building);
  // A negative value means the name is unknown. It becomes None, so a wrong name and the name
  // "None" itself meet the same refusal below.
  buildSlot = value < 0 ? Buildings::None : static_cast<Buildings>(value);
  if (buildSlot == Buildings::None) {
    Log::Error("There is no " + building);
    return;
  }
  const float price = static_cast<float>(CostOf(buildSlot));
  const char* refusal = nullptr;
  if (!economy) {
    Log::Error("Military: no economy to pay for a " + building);
    refusal = "no_gold_error";
  } else if (economy->Gold() < price) {
    refusal = "no_gold_error";
  } else {
    // Asked only when the gold suffices, so a player short of gold hears about the gold even if
    // the weapon is locked as well. Gold equal to the price is enough.
    refusal = LockOf(buildSlot);
  }
  if (refusal) {
    Notices::Show(refusal);
    // The slot was filled before the checks, so a refusal has to empty it again.
    buildSlot = Buildings::None;
    SetShown(buildsPanel, false);
    return;
  }
  // Paid only here, with no refusal left below, so gold is not taken without a unit going on the
  // line.
  economy->SetGold(economy->Gold() - price);
  Notices::Clear();  // earlier refusals no longer hold
  isBuilding = true;
  if (GameObject* picture = BuildPicture(buildSlot)) picture->SetActive(true);
  // Update advances the unit from now on. The progress starts at 0 because Start and the last
  // completion both reset it.
  canProgressContinue = true;
  SetShown(buildsPanel, false);
  AudioManager::PlayOnMain("Anvil");
}

// Buys one improvement for kEngineerCost. Indexes 0 to 2 match the first rows of kUnits: doubling
// a tank speed of 5 to 10 cuts its 20 seconds to 10. Index 3 opens the second lock that LockOf
// checks.
void Military::Engineer(int32_t index) {
  // A wrongly wired button must not take the player's gold for nothing.
  if (index < 0 || index > 3) {
    Log::Error("Index should be between 0 and 3");
    return;
  }
  if (!economy || economy->Gold() < kEngineerCost) {
    Notices::Show("no_gold_error");
    return;
  }
  economy->SetGold(economy->Gold() - kEngineerCost);
  Notices::Clear();
  // The list of ticks may be shorter than the four improvements; one without a tick still takes
  // effect.
  if (index < static_cast<int32_t>(ticks.size())) SetShown(ticks[static_cast<size_t>(index)], true);
  // The first three double a unit's production speed; the last allows atomic weapons.
  if (index < 3)
    this->*kUnits[index].speed *= 2;
  else
    canBuildAtom = true;
}

void Military::OpeningBuildsPanel() {
  if (!economy || !economy->industryUnlocked) {
    Notices::Show("industry_error");
    return;
  }
  if (isBuilding) {
    Notices::Show("vehicle_error");
    SetShown(buildsPanel, false);
  } else {
    SetShown(buildsPanel, true);
  }
}

void Military::EngineerPanelControl() {
  // With the line idle the panel is left as it is; this method only ever closes it.
  if (!isBuilding) return;
  Notices::Show("vehicle_error_2");
  SetShown(engineerPanel, false);
}

}  // namespace tl
