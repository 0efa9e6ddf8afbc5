#pragma once
// Pans the map view by dragging: the world point first touched stays under
// the finger, the view stays inside fixed bounds, and the pointer is ignored
// while it is over a widget. Starts the sea's sound with the scene.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Camera;

class CameraController : public Component {
  TL_COMPONENT(CameraController)

 public:
  static constexpr float kMinX = -0.66f;
  static constexpr float kMaxX = 13.9f;
  static constexpr float kMinY = -0.2f;
  static constexpr float kMaxY = 11.5f;
  static constexpr float kDepth = -10;

  Ref<Camera> cam;        // the scene's main camera, taken at scene start
  Vector3 touchStartPos;  // the world point under the finger when the drag began
  Vector3 camPos;         // this frame's clamped camera position

  void Start() override;
  void Update() override;

 private:
  bool IsPointerOverUIObject() const;
  /// Where the clamp below would leave the camera as it is.
  static bool InBounds(Vector3 p);
  Vector3 PointerWorldPoint() const;

  // Only a press that began on the map pans it; one that began on a widget never does.
  bool dragging_ = false;
};

}  // namespace tl
