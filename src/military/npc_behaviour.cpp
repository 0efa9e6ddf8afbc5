/*
 * Moves a figure along x between two bounds, steered by dice rolled once a second. Start sets the
 * bounds and the first roll, a timer renews the roll, and Update turns the latest one into a step
 * and the walking animation. The position lives in _pos and is written to the object every frame,
 * so a move made elsewhere is overwritten.
 */
#include "military/npc_behaviour.h"

#include <algorithm>
#include <limits>

#include "military/walk_area.h"
#include "runtime/animator.h"
#include "runtime/game_object.h"
#include "runtime/random.h"
#include "runtime/time.h"

namespace tl {

void NpcBehaviour::Describe(TypeBuilder<NpcBehaviour>& t) {
  t.Field("walkArea", &NpcBehaviour::walkArea)
      .Field("xMin", &NpcBehaviour::xMin)
      .Field("xMax", &NpcBehaviour::xMax)
      .Field("_animator", &NpcBehaviour::_animator)
      .Field("_pos", &NpcBehaviour::_pos)
      .Field("_rand", &NpcBehaviour::_rand)
      .Field("_randMovement", &NpcBehaviour::_randMovement);
}

void NpcBehaviour::Created() {
  _animator = gameObject()->GetComponentInChildren<Animator>();
}

void NpcBehaviour::Start() {
  Vector3 at = gameObject()->position();
  _pos = {at.x, at.y, 1};
  RandomNum();
  Every(1, 1, [this] { RandomNum(); });

  const WalkArea* area = walkArea.get();
  if (!area) {
    // Nothing to bound the walk by: let the figure roam rather than pin it to x 0.
    xMin = -std::numeric_limits<float>::infinity();
    xMax = std::numeric_limits<float>::infinity();
    return;
  }
  const float middle = area->gameObject()->position().x;
  xMin = middle - area->halfWidth;
  xMax = middle + area->halfWidth;
}

void NpcBehaviour::RandomNum() {
  // The upper ends are excluded: a 9 comes up about one second in ten, and direction 0 walks on
  // the spot.
  _rand = Random::Range(0, 10);
  _randMovement = Random::Range(-1, 2);
}

void NpcBehaviour::Update() {
  // Clamping before the write keeps a step that overshot the end last frame from showing.
  _pos.x = std::clamp(_pos.x, xMin, xMax);
  gameObject()->SetPosition(_pos);
  bool walking = _rand >= 9;
  if (walking) StartWalking();
  if (_animator) _animator->SetBool("isWalking", walking);
}

void NpcBehaviour::StartWalking() {
  // At 0.02 s and direction 1, x grows by 0.02; the cap limits a long frame to one unit.
  float step = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
  float targetX = _pos.x + static_cast<float>(_randMovement);
  _pos.x += (targetX - _pos.x) * step;
}

}  // namespace tl
