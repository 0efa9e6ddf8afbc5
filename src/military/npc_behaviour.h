#pragma once
// A townsperson on the map: stands most of the time and now and then walks a
// short way left or right, never past the ends of its walk area.

#include <cstdint>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Animator;
class WalkArea;

class NpcBehaviour : public Component {
  TL_COMPONENT(NpcBehaviour)

 public:
  Ref<WalkArea> walkArea;  // bounds the walking (scene data); none lets the figure roam
  float xMin = 0;          // world x of that area's left and right ends, taken at scene start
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
