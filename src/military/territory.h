#pragma once
// One region of the map. A rival region grows its own people, soldiers, money
// and units over time; its power is what our army has to beat. Owned land
// marks its neighbours as bordering so the frontier follows conquest. The
// region keeps only what it is (ours, selected, at war, under attack); the
// screen's TerritoryScreen draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "military/territories.h"
#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Territory : public Component {
  TL_COMPONENT(Territory)

 public:
  Territories territoryID = Territories::A;  // becomes A once owned
  bool isCapital = false;                    // taking it wins the game
  bool isOwned = false;                      // never goes back to false
  bool isHome = false;                       // our land from the start, where our flag stands
  bool iHaveBorderline = false;              // touches owned land; never withdrawn
  std::vector<Ref<Territory>> borderTerritories;
  Sprite enemyTerritoryImage;
  std::string enemyTerritoryName;  // shown as is, not a text key
  float enemyPopulation = 0;
  float enemyPower = 0;  // recomputed every frame while rival-held
  float enemySoldierCount = 0;
  int32_t enemyTankCount = 0;
  int32_t enemyShipCount = 0;
  int32_t enemyAirplaneCount = 0;
  float enemyMoney = 0;

  /// The rival region tapped last: the war's target and the region the
  /// screen's panels are about. A until the first tap, and again once the
  /// map is gone.
  static Territories Selected() { return selected_; }
  static void Select(Territories id) { selected_ = id; }
  /// A rival's power from its forces; ships and planes count double against tanks.
  static float PowerOf(float soldiers, int32_t tanks, int32_t ships, int32_t planes);
  /// Units this rival's treasury can buy in the next `seconds`, at most.
  int32_t PurchasesWithin(float seconds) const;
  /// The most power this rival can have `seconds` from now: its soldiers keep
  /// coming and every unit it can buy meanwhile is of the strongest kind.
  float MostPowerAfter(float seconds) const;

  /// Our land won in a battle or handed over, not the land we started with.
  bool Conquered() const { return isOwned && !isHome; }
  /// The rival the player picked last on the map.
  bool IsSelected() const { return !isOwned && territoryID == Selected(); }
  /// Our army marches on this rival, or this rival's army marches on us.
  bool AtWar() const;
  /// A rival's army marches on this land of ours.
  bool UnderAttack() const;

  /// Every tap that reaches a region, owned or rival; a rival is selected first.
  static inline Broadcast<Territory&> tapped;

  void Removed() override;
  void Start() override;
  void Update() override;
  /// Selects a rival region, or opens our own panel for owned land.
  void Tapped() override;

 private:
  /// A widget lies under the pointer, so the map below must not react.
  bool IsPointerOverUIObject() const;
  void UpdateOwned();
  void UpdateRival(float dt);
  static inline WorldValue<Territories> selected_{Territories::A};
};

}  // namespace tl
