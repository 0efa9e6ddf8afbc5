#pragma once
// The tax chest on the map: after a random wait it fills, drops onto the
// ground and pays `taxes` per tap until the taps of this filling run out;
// then it falls out of view and the next filling's taps are drawn from
// stability.

#include <cstdint>

#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class BoxCollider2D;
class Economy;
class GameObject;
class ParticleSystem;
class RigidBody2D;
class Stability;

class TaxManager : public Component {
  TL_COMPONENT(TaxManager)

 public:
  /// Gold paid per tap; the economic policy raises it.
  float taxes() const { return taxes_; }
  void SetTaxes(float amount) { taxes_ = amount; }

  float maxTaxTimer = 0;  // seconds; bounds of the wait until the chest fills
  float minTaxTimer = 0;
  float timer = 0;          // seconds left until it fills; infinity while full
  float maxCollect = 0;     // taps of this filling (the first from the scene)
  float collectNumber = 0;  // taps left in this filling
  bool canBeCollected = false;
  int32_t tapsPaid = 0;                // taps that paid out, over the whole game
  Ref<ParticleSystem> groundParticle;  // dust when the chest lands
  Ref<ParticleSystem> goldParticle;    // burst on every paying tap
  Vector3 startingPos;                 // every filling drops the chest from here
  bool changeable = false;             // makes the drop and the hiding happen once per change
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
  /// The same tap from the tax counter, so the chest can be collected where its count is shown.
  void Collect() { Tapped(); }
  /// The chest landed.
  void CollisionBegan(GameObject* other) override;

  /// Parks a chest that fell below the map out of view.
  void CheckDistance();
  /// Notes what the chest shows now: full or waiting, and its taps left.
  void CheckIfTaxesReady();
  /// Empties the chest once its taps are used up and starts the next wait.
  void CollectingFinished();
  /// Drops the chest when it fills and lets it fall away when it empties.
  void TaxBoxCollider();
  /// A finger or button held on the chest taps it again and again, at a steady rate.
  void CollectWhileHeld();

  /// What the chest showed when the frame's step last looked.
  struct Shown {
    bool full = false;
    float left = 0, of = 0;  // taps left in this filling, of how many
    uint32_t serial = 0;     // counts the looks; 0: none yet
  };
  const Shown& shown() const { return shown_; }
  /// A tap paid `taxes` gold; the screen shows it rising from the chest,
  /// `drift` (-1..1) to one side. The game draws the drift, so the dice run
  /// the same whether or not a screen shows it.
  static inline Broadcast<const TaxManager&, float, float> paid;

 private:
  void MoveTo(Vector3 world);
  float DrawTimer() const;
  /// Taps of the next filling; a stable nation pays more often.
  float DrawCollectCount() const;

  Shown shown_;
  float taxes_ = 5;
  float heldFor_ = 0;  // real seconds the current press has been held on the chest, less the taps it made
};

}  // namespace tl
