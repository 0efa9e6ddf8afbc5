#pragma once
// One region of the map. A rival region grows its own people, soldiers, money
// and units over time; its power is what our army has to beat. Every frame the
// region's picture eases toward our colour or one of the two rival colours,
// and owned land marks its neighbours as bordering so the frontier follows
// conquest.

#include <cstdint>
#include <string>
#include <vector>

#include "military/territories.h"
#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class OutlineRenderer;
class SpriteRenderer;

class Territory : public Component {
  TL_COMPONENT(Territory)

 public:
  Territories territoryID = Territories::A;  // becomes A once owned
  bool isCapital = false;                    // taking it wins the game
  bool isOwned = false;                      // never goes back to false
  bool iHaveBorderline = false;              // touches owned land; never withdrawn
  std::vector<Ref<Territory>> borderTerritories;
  Ref<OutlineRenderer> outline;  // the marks over the region; its edge is the tap shape's when left empty
  Sprite enemyTerritoryImage;
  std::string enemyTerritoryName;  // shown as is, not a text key
  float enemyPopulation = 0;
  float enemyPower = 0;  // recomputed every frame while rival-held
  float enemySoldierCount = 0;
  int32_t enemyTankCount = 0;
  int32_t enemyShipCount = 0;
  int32_t enemyAirplaneCount = 0;
  float enemyMoney = 0;
  Ref<SpriteRenderer> shape;  // the drawn region whose colour we steer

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

  /// Every tap that reaches a region, owned or rival; a rival is selected first.
  static inline Broadcast<Territory&> tapped;

  void Created() override;
  void Removed() override;
  void Start() override;
  void Update() override;
  /// Selects a rival region, or opens our own panel for owned land.
  void Tapped() override;

 private:
  /// A widget lies under the pointer, so the map below must not react.
  bool IsPointerOverUIObject() const;
  void UpdateOwned(float dt);
  void UpdateRival(float dt);
  void EaseColorToward(const Color& target, float dt);
  /// Our land hatched, a bordering rival's edge dashed, any other rival unmarked.
  void ShowMarks();
  static inline WorldValue<Territories> selected_{Territories::A};
};

}  // namespace tl
