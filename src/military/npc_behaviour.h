#pragma once
// A townsperson on the map: stands most of the time and now and then walks a
// short way left or right, never past the edges of a given camera's view.

#include <cstdint>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Animator;
class Camera;

class NpcBehaviour : public Component {
  TL_COMPONENT(NpcBehaviour)

 public:
  Ref<Camera> currentCam;  // whose view bounds the walking (scene data)
  float xMin = 0;          // world x of that view's left and right edges, taken at scene start
  float xMax = 0;
  Ref<Animator> _animator;  // with the bool parameter "isWalking"
  Vector3 _pos;
  int32_t _rand = 0;          // this second's roll, 0..9; 9 walks
  int32_t _randMovement = 0;  // this second's direction: -1 left, 0 on the spot, +1 right

  void Created() override;
  void Start() override;
  void Update() override;

 private:
  void RandomNum();
  void StartWalking();
};

}  // namespace tl
