#pragma once
// 2D physics on Box2D, behind handles: only this module includes Box2D.

#include <cstdint>
#include <memory>

#include "runtime/value.h"

namespace tl {

class Scene;
class GameObject;

class Physics {
 public:
  Physics();
  ~Physics();

  /// Advances the world by `dt` seconds of game time in fixed sub-steps,
  /// writes body positions back to their objects and delivers
  /// CollisionBegan to both objects of each contact that began.
  void Step(Scene& scene, float dt);

  /// The topmost object whose enabled collision shape (box or polygon) holds
  /// the world point, or null.
  GameObject* ShapeAt(const Scene& scene, Vector3 world) const;

  // Used by the physics components; handles are 0 for none.
  uint32_t CreateBody(GameObject* owner, int bodyType, float gravityScale);
  void DestroyBody(uint32_t body);
  void SetBodyType(uint32_t body, int bodyType);
  void SetBodyPosition(uint32_t body, Vector3 position);
  uint32_t AddBox(uint32_t body, float width, float height, float offsetX, float offsetY);
  void SetShapeEnabled(uint32_t body, uint32_t shape, bool enabled);

 private:
  struct World;
  std::unique_ptr<World> world_;
};

}  // namespace tl
