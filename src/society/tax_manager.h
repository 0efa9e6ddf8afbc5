#pragma once
// The tax chest on the map: after a random wait it fills, drops onto the
// ground and pays `taxes` per tap until the taps of this filling run out;
// then it falls out of view and the next filling's taps are drawn from
// stability.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class BoxCollider2D;
class Button;
class Economy;
class GameObject;
class Label;
class ParticleSystem;
class RigidBody2D;
class Stability;

class TaxManager : public Component {
  TL_COMPONENT(TaxManager)

 public:
  /// Gold paid per tap; the economic policy raises it.
  float taxes() const { return taxes_; }
  void SetTaxes(float amount) { taxes_ = amount; }

  Sprite emptyChest;      // the chest's picture while waiting
  Sprite fullChest;       // and while it can be tapped
  float maxTaxTimer = 0;  // seconds; bounds of the wait until the chest fills
  float minTaxTimer = 0;
  float timer = 0;          // seconds left until it fills; infinity while full
  float maxCollect = 0;     // taps of this filling (the first from the scene)
  float collectNumber = 0;  // taps left in this filling
  bool canBeCollected = false;
  int32_t tapsPaid = 0;                // taps that paid out, over the whole game
  Ref<ParticleSystem> groundParticle;  // dust when the chest lands
  Ref<ParticleSystem> goldParticle;    // burst on every paying tap
  Ref<Button> taxButton;               // pulses (animation flag "play") while the chest is full
  Ref<Label> collectablesText;
  Ref<GameObject> placeHolder;     // where gold popups appear
  Ref<GameObject> goldInfoParent;  // what they are spawned under
  Ref<GameObject> goldInfoObject;  // the popup template; a copy removes itself
  Vector3 startingPos;             // every filling drops the chest from here
  bool changeable = false;         // makes the drop and the hiding happen once per change
  Color col;                       // taxButton's image colour at scene start
  Ref<BoxCollider2D> box;
  Ref<RigidBody2D> rb;
  Ref<Stability> stability;
  Ref<Economy> economy;
  float holdDelay = 0.4f;      // real seconds a held press waits before it collects on its own
  float holdInterval = 0.08f;  // real seconds between the taps of a held press

  void Created() override;
  void Start() override;
  void Update() override;
  /// The collecting tap.
  void Tapped() override;
  /// The chest landed.
  void CollisionBegan(GameObject* other) override;

  /// Parks a chest that fell below the map out of view.
  void CheckDistance();
  /// Picture, tax button and label for the current state.
  void CheckIfTaxesReady();
  /// Empties the chest once its taps are used up and starts the next wait.
  void CollectingFinished();
  /// Drops the chest when it fills and lets it fall away when it empties.
  void TaxBoxCollider();
  /// A finger or button held on the chest taps it again and again, at a steady rate.
  void CollectWhileHeld();

 private:
  void MoveTo(Vector3 world);
  float DrawTimer() const;
  /// Taps of the next filling; a stable nation pays more often.
  float DrawCollectCount() const;

  float taxes_ = 5;
  float heldFor_ = 0;  // real seconds the current press has been held on the chest, less the taps it made
};

}  // namespace tl
