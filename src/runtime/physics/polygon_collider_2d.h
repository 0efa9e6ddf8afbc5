#pragma once
// A polygon tap area (the map regions); no physics body of its own.
#include <vector>

#include "runtime/component.h"

namespace tl {

/// A tap area in the shape of a polygon (map regions), points relative to the object.
class PolygonCollider2D : public Component {
  TL_COMPONENT(PolygonCollider2D)

 public:
  bool enabled = true;
  std::vector<Vector3> points;  // z ignored
  bool Contains(Vector3 world) const;
};

}  // namespace tl
