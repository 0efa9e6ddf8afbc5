#include "screen/camera_controller.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/widgets/camera.h"
#include "services/audio_manager.h"

namespace tl {

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.ShowsOnly()
      .Field("cam", &CameraController::cam)
      .Field("touchStartPos", &CameraController::touchStartPos)
      .Field("camPos", &CameraController::camPos);
}

void CameraController::Start() {
  // The controller sits on the map's camera; elsewhere it steers whichever camera is live.
  cam = gameObject()->GetComponent<Camera>();
  if (!cam) cam = Camera::Live(scene());
  AudioManager::PlayOnMain("Ocean");
}

bool CameraController::IsPointerOverUIObject() const {
  Input& input = scene().engine().input();
  return input.HitTest(input.pointerPosition()) != nullptr;
}

bool CameraController::InBounds(Vector3 p) {
  return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY && p.z == kDepth;
}

Vector3 CameraController::PointerWorldPoint() const {
  return cam->ScreenToWorldPoint(scene().engine().input().pointerPosition());
}

void CameraController::Update() {
  if (!cam) return;
  Input& input = scene().engine().input();
  if (!input.pointerHeld()) dragging_ = false;
  GameObject& eye = *cam->gameObject();
  // A resting pointer over a view already in bounds leaves nothing to do, so
  // the walk of the whole widget tree, which would cost most of the frame, is
  // skipped; otherwise a pointer over a widget stops the camera as always.
  bool pressing = input.pointerHeld() || input.pointerWentDown();
  if (!pressing && InBounds(eye.position())) {
    camPos = eye.position();
    return;
  }
  if (IsPointerOverUIObject()) {
    // A press on a button or panel is theirs, even after the finger slides onto the map.
    if (input.pointerWentDown()) dragging_ = false;
    return;
  }
  if (input.pointerWentDown()) {
    touchStartPos = PointerWorldPoint();
    dragging_ = true;
  }
  if (input.pointerHeld() && dragging_) {
    Vector3 under = PointerWorldPoint();
    Vector3 p = eye.position();
    eye.SetPosition({p.x + touchStartPos.x - under.x, p.y + touchStartPos.y - under.y, p.z});
  }
  Vector3 p = eye.position();
  camPos = {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY), p.z};
  eye.SetPosition({camPos.x, camPos.y, kDepth});
}

}  // namespace tl
