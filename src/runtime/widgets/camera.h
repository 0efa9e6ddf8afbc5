#pragma once
// The orthographic camera and its conversions between screen, view and world points.
#include "runtime/component.h"

namespace tl {

/// An orthographic camera; it is live while its object is shown. The screen
/// shows 2 x orthographicSize world units from bottom to top, centred on the
/// camera's position.
class Camera : public Component {
  TL_COMPONENT(Camera)

 public:
  float orthographicSize = 5;
  Color background{0.08f, 0.1f, 0.16f, 1};
  /// The world point under a reference-screen point (1920 x 1080, y down).
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  /// The world point at a view point: (0, 0) is the bottom left of the view, (1, 1) the top right.
  Vector3 ViewportToWorldPoint(Vector3 view) const;
  /// Pixels of the reference screen per world unit.
  float PixelsPerUnit() const;
  /// The first live camera in scene order, or null.
  static Camera* Live(const Scene& scene);
};

}  // namespace tl
