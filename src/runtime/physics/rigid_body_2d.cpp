#include "runtime/physics/rigid_body_2d.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics.h"
#include "runtime/scene.h"

namespace tl {

void RigidBody2D::Describe(TypeBuilder<RigidBody2D>& t) {
  t.Property("bodyType", &RigidBody2D::bodyType, &RigidBody2D::SetBodyType)
      .Property("gravityScale", &RigidBody2D::gravityScale, &RigidBody2D::SetGravityScale)
      // Read-only here: copying a template would otherwise write the template's
      // world position over the copy's. Moving the object moves the body.
      .ReadOnly("position", &RigidBody2D::position);
}

void RigidBody2D::SetBodyType(BodyType type) {
  bodyType_ = type;
  if (handle_) scene().engine().physics().SetBodyType(handle_, static_cast<int>(type));
}

void RigidBody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (handle_) scene().engine().physics().SetGravityScale(handle_, scale);
}

Vector3 RigidBody2D::position() const {
  return gameObject()->position();
}

void RigidBody2D::SetPosition(Vector3 world) {
  gameObject()->SetPosition(world);
  if (handle_) scene().engine().physics().SetBodyPosition(handle_, world);
}

uint32_t RigidBody2D::EnsureBody() {
  Physics& physics = scene().engine().physics();
  if (handle_ && physics.HasBody(handle_)) return handle_;
  handle_ = physics.CreateBody(gameObject(), static_cast<int>(bodyType_), gravityScale_);
  physics.SetBodyEnabled(handle_, gameObject()->activeInHierarchy());
  return handle_;
}

void RigidBody2D::Created() {
  EnsureBody();
  // Colliders created before this body (or added earlier) move onto it.
  for (const auto& c : gameObject()->components())
    if (auto* box = ComponentAs<BoxCollider2D>(c.get())) box->Attach();
}

void RigidBody2D::Removed() {
  if (!handle_) return;
  scene().engine().physics().DestroyBody(handle_);
  handle_ = 0;
  // Colliders that stay (the object lives on) fall back to fixed bodies of their own.
  if (!gameObject()->removed())
    for (const auto& c : gameObject()->components())
      if (auto* box = ComponentAs<BoxCollider2D>(c.get())) box->Attach();
}

void RigidBody2D::Enabled() {
  if (handle_) scene().engine().physics().SetBodyEnabled(handle_, true);
}

void RigidBody2D::Disabled() {
  if (handle_) scene().engine().physics().SetBodyEnabled(handle_, false);
}

}  // namespace tl
