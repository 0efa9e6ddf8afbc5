#pragma once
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
  /// Is the world point inside the box? (Taps use this.)
  bool Contains(Vector3 world) const;

 private:
  bool enabled_ = true;
  uint32_t fixture_ = 0;
};

}  // namespace tl
