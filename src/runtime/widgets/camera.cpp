#include "runtime/widgets/camera.h"

#include "runtime/game_object.h"
#include "runtime/scene.h"

namespace tl {

namespace {
constexpr float kScreenWidth = 1920;
constexpr float kScreenHeight = 1080;
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("background", &Camera::background)
      .Operation("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
}

float Camera::PixelsPerUnit() const {
  // A zero or negative size would divide by zero below; such a camera shows nothing useful anyway.
  float halfHeight = orthographicSize > 0 ? orthographicSize : 1e-3f;
  return kScreenHeight / (2 * halfHeight);
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Vector3 eye = gameObject() ? gameObject()->position() : Vector3{};
  float ppu = PixelsPerUnit();
  // Depth 0: the point lies in the camera's own plane.
  return {eye.x + (screen.x - kScreenWidth / 2) / ppu, eye.y - (screen.y - kScreenHeight / 2) / ppu, eye.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = gameObject() ? gameObject()->position() : Vector3{};
  float ppu = PixelsPerUnit();
  return {kScreenWidth / 2 + (world.x - eye.x) * ppu, kScreenHeight / 2 - (world.y - eye.y) * ppu};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 view) const {
  Vector3 world = ScreenToWorldPoint({view.x * kScreenWidth, (1 - view.y) * kScreenHeight});
  world.z += view.z;
  return world;
}

Camera* Camera::Live(const Scene& scene) {
  std::vector<Camera*> shown = scene.FindAll<Camera>();
  return shown.empty() ? nullptr : shown.front();
}

}  // namespace tl
