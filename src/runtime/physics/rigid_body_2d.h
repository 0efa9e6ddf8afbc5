#pragma once
// A 2D physics body: dynamic bodies fall and collide, static ones stay put.
#include <cstdint>

#include "runtime/component.h"

namespace tl {

TL_ENUM(BodyType, Dynamic, Kinematic, Static)

/// A 2D physics body on its object: gravity and collisions move a dynamic
/// body, a static one stays put. The object's position follows the body.
class RigidBody2D : public Component {
  TL_COMPONENT(RigidBody2D)

 public:
  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// The object's world position; setting it moves the body at once.
  Vector3 position() const;
  void SetPosition(Vector3 world);

  void Created() override;
  void Removed() override;
  void Enabled() override;
  void Disabled() override;

  /// The body, made on first need (a collider on the same object may ask first).
  uint32_t EnsureBody();
  uint32_t handle() const { return handle_; }

 private:
  BodyType bodyType_ = BodyType::Dynamic;
  float gravityScale_ = 1;  // multiplies the world's gravity
  uint32_t handle_ = 0;     // Physics body handle; 0 = none
};

}  // namespace tl
