#pragma once
// Rivals that fight back (a level's choice; never on Normal): now and then
// the strongest rival bordering our land, if it is stronger than our army,
// declares war on that land and marches on it. The march is announced with
// its countdown and both sides' power; on arrival the battle follows the
// same rules as our own wars, seen from the other side. A land we took is
// lost with a lost battle; our home land holds, at the price of a defeat.

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"

namespace tl {

class Territory;

class RivalOffensive : public SingleInstance<RivalOffensive> {
  TL_COMPONENT(RivalOffensive)

 public:
  bool rivalsAttack = false;     // taken from the level when the game starts
  float firstAttackAfter = 240;  // game seconds before the first rival may march
  float attackEvery = 180;       // seconds from one attack's battle to the next declaration
  float marchSeconds = 60;       // how long the rival's army marches: the warning's length
  float untilNext = 240;         // seconds until a rival may declare again
  Ref<Territory> attacker;       // the rival on the march; none when all is quiet
  Ref<Territory> target;         // our land it marches on
  float arrivesIn = 0;           // seconds left of its march

  /// Whether a rival's army is on its way.
  bool Marching() const { return attacker && target; }

  void Start() override;
  void Update() override;

 private:
  /// The strongest rival bordering our land and stronger than our army, with
  /// the land it borders; false when there is none.
  bool ChooseAttack(Territory*& rival, Territory*& land) const;
  void Declare(Territory& rival, Territory& land);
  /// The battle on arrival, with the rules of a war, and its entry in the decision log.
  void Fight(Territory& rival, Territory& land);
  /// The game is over or every land is ours: no one is left to attack.
  bool GameOver() const;
};

}  // namespace tl
