#include "runtime/physics/polygon_collider_2d.h"

#include "runtime/game_object.h"

namespace tl {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
  t.Field("enabled", &PolygonCollider2D::enabled).Field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::Contains(Vector3 world) const {
  if (points.size() < 3) return false;
  Vector3 origin = gameObject()->position();
  float px = world.x - origin.x;
  float py = world.y - origin.y;
  // Even-odd rule: count the edges a ray to the right of the point crosses.
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector3& a = points[i];
    const Vector3& b = points[j];
    if ((a.y > py) != (b.y > py)) {
      float crossX = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
      if (px < crossX) inside = !inside;
    }
  }
  return inside;
}

}  // namespace tl
