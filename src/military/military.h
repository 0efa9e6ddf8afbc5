#pragma once
// The nation's forces: soldiers and the four unit kinds, the military power
// computed from them every frame, the one-unit-at-a-time production line and
// the four engineer upgrades.

#include <cstdint>
#include <string>
#include <vector>

#include "military/buildings.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"

namespace tl {

class Economy;
class ParticleSystem;
class Population;
class Stability;

class Military : public SingleInstance<Military> {
  TL_COMPONENT(Military)

 public:
  /// Gold price of each engineer upgrade.
  static constexpr float kEngineerCost = 500;

  float power = 0;  // recomputed every frame from the forces below
  float soldierCount = 0;
  int32_t tankCount = 0;
  int32_t shipCount = 0;
  int32_t planeCount = 0;
  int32_t atomicCount = 0;  // may go below 0 through events; never clamped
  Ref<GameObject> buildsPanel;
  Ref<GameObject> engineerPanel;
  // The picture of the unit on the production line; only that one is shown.
  Ref<GameObject> tankBuild;
  Ref<GameObject> shipBuild;
  Ref<GameObject> planeBuild;
  Ref<GameObject> nukeBuild;
  std::vector<Ref<GameObject>> ticks;  // one per engineer upgrade, shown once bought
  Ref<ParticleSystem> particle;        // production smoke

  /// Two soldier-growth bonuses of politicians: 2 and 5 more soldiers per second.
  bool isKestrinActive() const { return isKestrinActive_; }
  void SetIsKestrinActive(bool value) { isKestrinActive_ = value; }
  /// Ulvane in office: 5 more soldiers a second. The flag is society's (it also picks the collapse ending).
  bool isUlvaneActive() const;
  void SetIsUlvaneActive(bool value);

  // Progress points gained per second of production.
  float tankProductionSpeed = 1;
  float shipProductionSpeed = 1;
  float planeProductionSpeed = 1;
  float atomicProductionSpeed = 1;  // counts half: an atomic weapon takes twice as long
  float bramPower = 1;              // weight of the soldiers in the power
  int32_t tankCost = 0;
  int32_t shipCost = 0;
  int32_t planeCost = 0;
  int32_t atomCost = 0;
  Buildings buildSlot = Buildings::None;
  float progressForBuilding = 0;
  float maxProgress = 100;  // set again at scene start
  bool canBuildAtom = false;
  bool canProgressContinue = false;  // the line advances this frame
  bool isBuilding = false;           // a paid unit is not finished yet; locks the line
  int32_t tankMultiplier = 1;        // weights in the power, from the new-game choices
  int32_t shipMultiplier = 1;
  int32_t planeMultiplier = 1;
  Ref<Economy> economy;
  Ref<Population> population;
  Ref<Stability> stability;

  /// Tap handler of the builds-panel button: opens the panel or tells why not.
  void OpeningBuildsPanel();
  /// Tap handler of the order buttons ("Tank", "Ship", "Plane", "Atomic"): orders one unit.
  void Build(const std::string& building);
  /// Tap handler of the engineer-panel button: shuts the panel again while a unit is in production.
  void EngineerPanelControl();
  /// Tap handler of the upgrade buttons (0..3): buys one engineer upgrade, as often as paid for.
  void Engineer(int32_t index);

  /// The power of the current forces (single precision, fixed order of terms).
  float ComputePower() const;
  /// Price of one unit of `kind`; 0 for None.
  int32_t CostOf(Buildings kind) const;
  /// Every unit's price times `factor`, to the nearest gold.
  void DiscountUnits(float factor);
  /// Why an order of `kind` would be refused whatever the gold: the notice's
  /// text key ("technology_error", "atom_error"), or none when it is open.
  const char* LockOf(Buildings kind) const;

  void Start() override;
  void Update() override;

 private:
  void SoldierCount();
  void StartProgress(Buildings whatBuild);
  GameObject* BuildPicture(Buildings kind) const;

  bool isKestrinActive_ = false;
  bool smoking_ = false;  // the smoke was started by us and not stopped since
};

}  // namespace tl
