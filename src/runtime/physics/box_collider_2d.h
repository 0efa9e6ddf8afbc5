#pragma once
// A box collision shape for taps and collisions, backed by a Box2D fixture.
#include <cstdint>

#include "runtime/component.h"

namespace tl {

/// A box collision shape, centred on its object plus an offset, in world
/// units. Taps and collisions need it enabled.
class BoxCollider2D : public Component {
  TL_COMPONENT(BoxCollider2D)

 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  float width = 1;
  float height = 1;
  float offsetX = 0;
  float offsetY = 0;

  void Created() override;
  void Removed() override;
  void Enabled() override;
  void Disabled() override;
  /// Is the world point inside the box (edges included)? Taps use this; it
  /// does not look at `enabled`.
  bool Contains(Vector3 world) const;

  /// Puts the shape on the object's RigidBody2D, or on a fixed body of its own
  /// when the object has none (ground). Called again when a body appears later.
  void Attach();
  /// The physics shape handle, 0 for none.
  uint32_t shape() const { return fixture_; }

 private:
  bool enabled_ = true;
  uint32_t fixture_ = 0;   // Physics shape handle; 0 = none
  uint32_t body_ = 0;      // the body the shape is on
  bool ownsBody_ = false;  // body_ is this collider's own fixed body
};

}  // namespace tl
