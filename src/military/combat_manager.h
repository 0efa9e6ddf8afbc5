#pragma once
// The nation's war: sends the army toward the selected rival territory,
// decides the battle on arrival by comparing powers, applies the gains or
// losses and shows the battle summary. Taking the rival capital wins the game.

#include <optional>
#include <string>

#include "military/battle.h"
#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"
#include "runtime/value.h"

namespace tl {

class Economy;
class Military;
class Population;
class Stability;
class Territory;

class CombatManager : public SingleInstance<CombatManager> {
  TL_COMPONENT(CombatManager)

 public:
  Ref<Territory> _target;  // the territory under attack; none when idle
  float combatTime = 0;    // seconds of travel left
  Ref<GameObject> symbol;  // the army marker, carrying a Trail
  Ref<GameObject> warInfoButton;
  Ref<GameObject> gameEndFade;
  Vector3 symbolsFirstPos;  // the marker's home, taken at scene start
  Ref<Population> population;
  Ref<Economy> economy;
  Ref<Military> military;
  Ref<Stability> stability;
  bool armyGoingToTarget = false;
  bool isArmyArrived = false;
  bool gameWillEnd = false;
  float gameEndIn = 3;  // seconds from the capital's fall to the fade
  Ref<GameObject> battleEndPanel;

  /// Multipliers of the victory gold, set by politicians.
  float quenbyPower() const { return quenbyPower_; }
  void SetQuenbyPower(float value) { quenbyPower_ = value; }
  float dravikPower() const { return dravikPower_; }
  void SetDravikPower(float value) { dravikPower_ = value; }
  /// Halves the army's travel time.
  bool isTobrinActive() const { return isTobrinActive_; }
  void SetIsTobrinActive(bool value) { isTobrinActive_ = value; }

  /// The army reached its target; the battle is decided next.
  static inline Broadcast<> arrived;
  /// A battle was won and `territory` is ours now.
  static inline Broadcast<const Territory&> conquered;
  /// What a battle did, for its summary: the signed changes to the nation.
  struct BattleSummary {
    const Territory* conquered = nullptr;  // null after a defeat
    bool capital = false;                  // the rival capital fell with it
    BattleOutcome changes;
  };
  /// A battle was fought; raised before its changes are made.
  static inline Broadcast<const CombatManager&, const BattleSummary&> fought;

  /// Sends the army toward the territory selected on the map, or shows why not.
  void DeclareWar();
  /// Calls the marching army back; nothing once it has arrived.
  void ResignBattle();

  /// The territory selected on the map (the game screen's CurrentId), or null.
  Territory* SelectedTerritory() const;
  /// The odds of a battle fought now against the selected territory, from
  /// the battle rules on a copy of the forces; none without a territory.
  /// The odds also say how long the march would be and what the rival can
  /// buy meanwhile, and the power still needed for a win whatever it buys.
  std::optional<BattleOdds> OddsAgainstSelected() const;
  /// Seconds an army sent now would march: 90, halved by industry, by
  /// technology and by Tobrin.
  float TravelTime() const;

  void Start() override;
  void Update() override;

 private:
  void EndCombat();
  std::string SelectedName() const;
  /// Shows the summary panel; a fallen capital hands over the whole map.
  void ShowBattleSummary(const BattleSummary& summary);
  /// Hides the marker, wipes its trail and puts it back home.
  void SendMarkerHome();

  float quenbyPower_ = 1;
  float dravikPower_ = 1;
  bool isTobrinActive_ = false;
};

}  // namespace tl
