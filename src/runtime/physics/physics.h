#pragma once
// 2D physics on Box2D, behind handles: only this module includes Box2D.

#include <cstdint>
#include <memory>
#include <vector>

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

  /// World gravity in world units per second squared; (0, -9.81) by default.
  void SetGravity(Vector3 gravity);

  // Used by the physics components. Handles are 0 for none; a handle whose
  // body or shape is gone (destroyed, or reused since) is ignored, never followed.
  /// A body at the owner's position; bodyType is a BodyType value. A null owner
  /// makes a body that no object follows.
  uint32_t CreateBody(GameObject* owner, int bodyType, float gravityScale);
  /// Destroys the body and every shape on it.
  void DestroyBody(uint32_t body);
  bool HasBody(uint32_t body) const;
  void SetBodyType(uint32_t body, int bodyType);
  void SetGravityScale(uint32_t body, float scale);
  /// A disabled body neither moves nor collides (its object is hidden).
  void SetBodyEnabled(uint32_t body, bool enabled);
  void SetBodyPosition(uint32_t body, Vector3 position);
  /// The body's position (z 0), or (0, 0, 0) for a stale handle.
  Vector3 BodyPosition(uint32_t body) const;
  /// A box centred on the body plus the offset, sizes in world units.
  uint32_t AddBox(uint32_t body, float width, float height, float offsetX, float offsetY);
  void RemoveShape(uint32_t shape);
  bool HasShape(uint32_t shape) const;
  /// A disabled shape collides with nothing (bodies pass through it).
  void SetShapeEnabled(uint32_t body, uint32_t shape, bool enabled);

  // What a saved game keeps of the world beyond its objects' fields.
  /// A body's place and motion as the world holds them, and where its object
  /// stood when the two last agreed.
  struct BodyMotion {
    float x = 0, y = 0, angle = 0;
    float vx = 0, vy = 0, spin = 0;
    bool awake = true;
    Vector3 synced;
  };
  bool GetMotion(uint32_t body, BodyMotion& motion) const;
  void SetMotion(uint32_t body, const BodyMotion& motion);
  /// The push carried by one point of a contact into the next step.
  struct PointPush {
    uint32_t id = 0;
    float normal = 0, tangent = 0;
  };
  struct Touching {
    uint32_t shapeA = 0, shapeB = 0;
    std::vector<PointPush> points;
  };
  /// Every contact whose shapes touch now, in the world's order.
  std::vector<Touching> TouchingContacts() const;
  /// Makes the contacts of shapes that touch now without telling anyone (they
  /// began before the game was saved) and gives them the saved pushes, so the
  /// next step goes on as it would have.
  void RestoreContacts(const std::vector<Touching>& saved);
  /// Game time not yet simulated (less than one sub-step).
  double pendingTime() const;
  void SetPendingTime(double seconds);
  /// How long every moving body has been still (they sleep after half a second).
  double stillTime() const;
  void SetStillTime(double seconds);

 private:
  struct World;
  std::unique_ptr<World> world_;
};

}  // namespace tl
