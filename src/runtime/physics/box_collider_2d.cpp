/*
 * Keeps one physics shape for the box, either on the body of the object's RigidBody2D or on a
 * static body that the collider creates and destroys itself. Attach chooses between them and
 * rebuilds the shape when that choice has changed or the shape is gone. Enabled and Disabled
 * switch only an owned body.
 */
#include "runtime/physics/box_collider_2d.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/scene.h"

namespace tl {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Property("enabled", &BoxCollider2D::enabled, &BoxCollider2D::SetEnabled)
      .Field("width", &BoxCollider2D::width)
      .Field("height", &BoxCollider2D::height)
      .Field("offsetX", &BoxCollider2D::offsetX)
      .Field("offsetY", &BoxCollider2D::offsetY);
}

void BoxCollider2D::SetEnabled(bool on) {
  enabled_ = on;
  // Before a shape exists only the flag is stored; Attach applies it to the new shape.
  if (fixture_) scene().engine().physics().SetShapeEnabled(body_, fixture_, on);
}

void BoxCollider2D::Attach() {
  if (!gameObject()->alive()) return;  // Created comes later and attaches then
  Physics& physics = scene().engine().physics();
  RigidBody2D* rb = gameObject()->GetComponent<RigidBody2D>();
  uint32_t target = rb && !gameObject()->removed() ? rb->EnsureBody() : 0;
  // With a target the shape must sit on that very body, otherwise on an owned one; if so, a
  // repeated call changes nothing.
  bool placed = target ? body_ == target : ownsBody_;
  if (placed && physics.HasShape(fixture_)) return;

  // Physics ignores handles that are 0 or stale, so this also works on the first attach.
  physics.RemoveShape(fixture_);
  if (ownsBody_) physics.DestroyBody(body_);
  fixture_ = 0;
  body_ = 0;
  ownsBody_ = false;
  if (gameObject()->removed()) return;

  if (!target) {
    target = physics.CreateBody(gameObject(), static_cast<int>(BodyType::Static), 1);
    physics.SetBodyEnabled(target, gameObject()->activeInHierarchy());
    ownsBody_ = true;
  }
  body_ = target;
  fixture_ = physics.AddBox(body_, width, height, offsetX, offsetY);
  physics.SetShapeEnabled(body_, fixture_, enabled_);
}

void BoxCollider2D::Created() {
  Attach();
}

void BoxCollider2D::Removed() {
  Physics& physics = scene().engine().physics();
  physics.RemoveShape(fixture_);
  if (ownsBody_) physics.DestroyBody(body_);
  fixture_ = 0;
  body_ = 0;
  ownsBody_ = false;
}

void BoxCollider2D::Enabled() {
  if (ownsBody_) scene().engine().physics().SetBodyEnabled(body_, true);
}

void BoxCollider2D::Disabled() {
  if (ownsBody_) scene().engine().physics().SetBodyEnabled(body_, false);
}

bool BoxCollider2D::Contains(Vector3 world) const {
  Vector3 centre = gameObject()->position();
  // For example, position x 5, offsetX 1 and width 2 cover x from 5 to 7.
  float cx = centre.x + offsetX;
  float cy = centre.y + offsetY;
  float hx = std::fabs(width) / 2;
  float hy = std::fabs(height) / 2;
  return world.x >= cx - hx && world.x <= cx + hx && world.y >= cy - hy && world.y <= cy + hy;
}

}  // namespace tl
