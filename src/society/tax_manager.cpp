/*
 * Runs the chest as a cycle of waiting and full, driven each frame by Update. The countdown turns
 * canBeCollected on, taps use up collectNumber, and CollectingFinished turns the flag off and
 * draws the next wait and count. TaxBoxCollider follows that flag, with changeable as its latch,
 * to drop the chest or let it fall. Taps from the map, from a held press and from Collect all go
 * through Tapped, which adds the gold to the economy.
 */
#include "society/tax_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/economy.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/particle_system.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/single_instance.h"
#include "runtime/time.h"
#include "services/audio_manager.h"
#include "services/notices.h"
#include "society/stability.h"

namespace tl {

namespace {

// Parked here, out of view, after falling off the map.
constexpr Vector3 kParking{-10, -10, 0};
// The parking spot's y of -10 lies above this limit, so a parked chest passes CheckDistance and is
// not parked again every frame.
constexpr float kFallLimit = -20;
constexpr float kHop = 0.2f;

}  // namespace

void TaxManager::Describe(TypeBuilder<TaxManager>& t) {
  t.Property("taxes", &TaxManager::taxes, &TaxManager::SetTaxes)
      .Field("maxTaxTimer", &TaxManager::maxTaxTimer)
      .Field("minTaxTimer", &TaxManager::minTaxTimer)
      .Field("timer", &TaxManager::timer)
      .Field("maxCollect", &TaxManager::maxCollect)
      .Field("collectNumber", &TaxManager::collectNumber)
      .Field("canBeCollected", &TaxManager::canBeCollected)
      .Field("tapsPaid", &TaxManager::tapsPaid)
      .Field("groundParticle", &TaxManager::groundParticle)
      .Field("goldParticle", &TaxManager::goldParticle)
      .Field("startingPos", &TaxManager::startingPos)
      .Field("changeable", &TaxManager::changeable)
      .Field("box", &TaxManager::box)
      .Field("rb", &TaxManager::rb)
      .Field("stability", &TaxManager::stability)
      .Field("economy", &TaxManager::economy)
      .Field("holdDelay", &TaxManager::holdDelay)
      .Field("holdInterval", &TaxManager::holdInterval)
      .Operation("TaxBoxCollider", &TaxManager::TaxBoxCollider)
      .Operation("CheckDistance", &TaxManager::CheckDistance)
      .Operation("CheckIfTaxesReady", &TaxManager::CheckIfTaxesReady)
      .Operation("CollectingFinished", &TaxManager::CollectingFinished)
      .Operation("Collect", &TaxManager::Collect);
}

void TaxManager::Created() {
  // The policies set the taxes; the chest is never looked up by the economy.
  Economy::taxesChanged.Listen(*this, [this](float amount) { SetTaxes(amount); });
}

// The position is noted before the first Update can let the chest fall, since every later drop
// starts from it. The first filling takes its taps from maxCollect as set, without a draw.
void TaxManager::Start() {
  box = gameObject()->GetComponent<BoxCollider2D>();
  rb = gameObject()->GetComponent<RigidBody2D>();
  ReachMains(stability, economy);
  startingPos = gameObject()->position();
  timer = DrawTimer();
  collectNumber = maxCollect;
}

void TaxManager::Update() {
  CheckDistance();
  timer -= Time::deltaTime();
  if (timer <= 0) {
    canBeCollected = true;
    // Infinity less any frame time stays infinity, so the countdown cannot fire again until
    // CollectingFinished draws a new wait.
    timer = std::numeric_limits<float>::infinity();
  }
  CollectWhileHeld();
  CheckIfTaxesReady();
  CollectingFinished();
  TaxBoxCollider();
}

void TaxManager::CollectWhileHeld() {
  // Time held on a waiting chest does not count: a press already down when it fills still waits
  // the whole holdDelay.
  if (scene().engine().input().heldShape() != gameObject() || !canBeCollected) {
    heldFor_ = 0;
    return;
  }
  heldFor_ += Time::unscaledDeltaTime();
  // A long frame makes up its taps, but never more than the chest still holds.
  const float interval = std::max(holdInterval, 0.01f);
  // With a delay of 0.4 and an interval of 0.08, 0.6 held seconds make three taps (0.6, 0.52,
  // 0.44) and leave 0.36. The check on collectNumber is needed because canBeCollected stays true
  // until CollectingFinished runs later in the frame.
  while (heldFor_ >= holdDelay && collectNumber > 0) {
    Tapped();
    heldFor_ -= interval;
  }
}

void TaxManager::CheckDistance() {
  if (gameObject()->position().y >= kFallLimit) return;
  if (rb) rb->SetBodyType(BodyType::Static);
  MoveTo(kParking);
}

// Runs before CollectingFinished, so the frame of the last tap still shows a full chest with 0
// left; the new count shows a frame later.
void TaxManager::CheckIfTaxesReady() {
  shown_.full = canBeCollected;
  shown_.left = collectNumber;
  shown_.of = maxCollect;
  ++shown_.serial;
}

void TaxManager::CollectingFinished() {
  if (collectNumber > 0) return;
  canBeCollected = false;
  timer = DrawTimer();
  // Drawn as the chest empties, so the stability of this moment sets the next filling, not that of
  // the moment it fills.
  maxCollect = DrawCollectCount();
  collectNumber = maxCollect;
}

void TaxManager::TaxBoxCollider() {
  if (canBeCollected && changeable) {
    if (rb) rb->SetBodyType(BodyType::Dynamic);
    if (box) box->SetEnabled(true);
    MoveTo(startingPos);
    changeable = false;
  } else if (!canBeCollected && !changeable) {
    // Without its shape the chest drops through the ground until CheckDistance parks it.
    if (box) box->SetEnabled(false);
    changeable = true;
  }
}

void TaxManager::Tapped() {
  // A paused game pays nothing, so it shows no gold either.
  if (Time::timeScale() == 0) return;
  if (!canBeCollected) {
    Notices::Show("all_taxes_collect");
    return;
  }

  paid.Raise(*this, taxes_, Random::Range(-1.f, 1.f));
  if (goldParticle) goldParticle->Play();
  collectNumber -= 1;
  AudioManager::PlayOnMain("Coin");

  Vector3 hop = gameObject()->position();
  hop.y += kHop;
  MoveTo(hop);

  if (economy) economy->SetGold(economy->Gold() + taxes_);
  ++tapsPaid;
}

void TaxManager::CollisionBegan(GameObject* /*other*/) {
  if (groundParticle) groundParticle->Play();
}

void TaxManager::MoveTo(Vector3 world) {
  // Through the body when there is one, so the physics world sees the jump at once.
  if (rb)
    rb->SetPosition(world);
  else
    gameObject()->SetPosition(world);
}

float TaxManager::DrawTimer() const {
  return Random::Range(minTaxTimer, maxTaxTimer);
}

// The upper bounds belong to their band: stability 20 draws between 10 and 30, 30 between 30 and
// 70, and 95 keeps the starting 150 and 300. Without a Stability the value counts as 0 and gives
// the lowest band.
float TaxManager::DrawCollectCount() const {
  const float s = stability ? stability->stabilityPercentage : 0.f;
  int32_t low = 150, high = 300;
  if (s <= 20) {
    low = 10, high = 30;
  } else if (s <= 40) {
    low = 30, high = 70;
  } else if (s <= 70) {
    low = 70, high = 100;
  } else if (s <= 90) {
    low = 100, high = 150;
  }
  return static_cast<float>(Random::Range(low, high));
}

}  // namespace tl
