#include "runtime/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/game_object.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/scene.h"

namespace tl {

namespace {

constexpr float kSubStep = 1.0f / 120.0f;
// A frame longer than this (a huge speed-up or a stalled clock) is not caught up
// in full: the simulation would stall the frame for little visible gain.
constexpr int kMaxSubStepsPerFrame = 1200;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Bodies slower than these for kTimeToSleep seconds stop being simulated until
// something moves or touches them, as Box2D's own sleep would have them.
constexpr float kStillSpeed = b2_linearSleepTolerance;
constexpr float kStillSpin = b2_angularSleepTolerance;
constexpr double kTimeToSleep = b2_timeToSleep;
// Box2D refuses degenerate boxes; anything thinner is treated as this thin.
constexpr float kMinHalfSize = 0.005f;
constexpr uint16_t kAllBits = 0xFFFF;

// Handles: low 16 bits are the slot index + 1, high 16 bits its generation.
constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

b2BodyType ToBox2D(int bodyType) {
  switch (bodyType) {
    case 1:
      return b2_kinematicBody;
    case 2:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

bool Finite(Vector3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Slots reused through a free list; a slot's generation changes on each reuse
/// so a handle to what was there before no longer matches.
template <class Item>
class SlotPool {
 public:
  uint32_t Add(Item item) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kIndexMask) return 0;
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.item = std::move(item);
    slot.used = true;
    return (static_cast<uint32_t>(slot.generation) << kIndexBits) | (index + 1);
  }
  Item* Get(uint32_t handle) {
    uint32_t index = (handle & kIndexMask);
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& slot = slots_[index - 1];
    if (!slot.used || slot.generation != (handle >> kIndexBits)) return nullptr;
    return &slot.item;
  }
  const Item* Get(uint32_t handle) const { return const_cast<SlotPool*>(this)->Get(handle); }
  void Free(uint32_t handle) {
    if (!Get(handle)) return;
    uint32_t index = (handle & kIndexMask) - 1;
    Slot& slot = slots_[index];
    slot.used = false;
    slot.item = {};
    ++slot.generation;
    free_.push_back(index);
  }
  /// Calls fn(handle, item) for every used slot, in slot order.
  template <class F>
  void ForEach(F&& fn) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].used) continue;
      fn((static_cast<uint32_t>(slots_[i].generation) << kIndexBits) | (i + 1), slots_[i].item);
    }
  }
  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
  }

 private:
  struct Slot {
    Item item{};
    uint16_t generation = 1;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

struct BodySlot {
  b2Body* body = nullptr;
  bool hasOwner = false;
  std::weak_ptr<GameObject> owner;
  Vector3 lastSynced;  // the owner's position when body and object last agreed
  std::vector<uint32_t> shapes;
};

struct ShapeSlot {
  b2Fixture* fixture = nullptr;
  uint32_t body = 0;
  uint16_t categoryBits = 1;
};

}  // namespace

struct Physics::World : b2ContactListener {
  b2World world{b2Vec2(0, -9.81f)};
  SlotPool<BodySlot> bodies;
  SlotPool<ShapeSlot> shapes;
  double accumulator = 0;
  std::vector<std::pair<uint32_t, uint32_t>> begun;  // shape handles, per contact
  bool quiet = false;                                // contacts made now began earlier
  double stillFor = 0;                               // game seconds every moving body has been still

  World() {
    world.SetContactListener(this);
    // One empty step: the world scales the pushes carried between steps by the
    // ratio to the previous step, which a world that never stepped takes as 0.
    // So a restored world carries them exactly as one that has been running.
    world.Step(kSubStep, kVelocityIterations, kPositionIterations);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World() override { world.SetContactListener(nullptr); }

  void BeginContact(b2Contact* contact) override {
    if (quiet) return;
    begun.emplace_back(static_cast<uint32_t>(contact->GetFixtureA()->GetUserData().pointer),
                       static_cast<uint32_t>(contact->GetFixtureB()->GetUserData().pointer));
  }

  // Box2D's own sleep keeps its timers where a saved game cannot reach them,
  // so the world keeps one clock of its own: once every awake body has been
  // still long enough they all sleep, as one resting island would.
  void SleepWhenStill() {
    bool anyAwake = false;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
      anyAwake = true;
      if (b->GetLinearVelocity().LengthSquared() > kStillSpeed * kStillSpeed ||
          std::abs(b->GetAngularVelocity()) > kStillSpin) {
        stillFor = 0;
        return;
      }
    }
    if (!anyAwake) {
      stillFor = 0;
      return;
    }
    stillFor += kSubStep;
    if (stillFor < kTimeToSleep) return;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      if (b->GetType() != b2_staticBody) b->SetAwake(false);
    stillFor = 0;
  }

  void Destroy(uint32_t handle) {
    BodySlot* slot = bodies.Get(handle);
    if (!slot) return;
    for (uint32_t shape : slot->shapes) shapes.Free(shape);
    world.DestroyBody(slot->body);
    bodies.Free(handle);
  }

  // Objects removed without their hooks (a scene torn down) leave bodies behind.
  void DropOrphans() {
    std::vector<uint32_t> orphans;
    bodies.ForEach([&](uint32_t handle, BodySlot& slot) {
      if (slot.hasOwner && slot.owner.expired()) orphans.push_back(handle);
    });
    for (uint32_t handle : orphans) Destroy(handle);
  }

  // An object moved by code carries its body along.
  void PushMovedObjects() {
    bodies.ForEach([&](uint32_t, BodySlot& slot) {
      auto owner = slot.owner.lock();
      if (!owner) return;
      Vector3 p = owner->position();
      if ((p.x == slot.lastSynced.x && p.y == slot.lastSynced.y) || !Finite(p)) return;
      slot.body->SetTransform(b2Vec2(p.x, p.y), 0);
      slot.body->SetAwake(true);
      slot.lastSynced = p;
    });
  }

  void PullBodyPositions() {
    bodies.ForEach([&](uint32_t, BodySlot& slot) {
      auto owner = slot.owner.lock();
      if (!owner || slot.body->GetType() == b2_staticBody || !slot.body->IsEnabled()) return;
      b2Vec2 b = slot.body->GetPosition();
      owner->SetPosition({b.x, b.y, owner->position().z});
      // Read back: a child's world position may differ in the last bit from what was set.
      slot.lastSynced = owner->position();
    });
  }

  GameObject* OwnerOfShape(uint32_t shape, std::shared_ptr<GameObject>& keep) {
    const ShapeSlot* s = shapes.Get(shape);
    if (!s) return nullptr;
    const BodySlot* b = bodies.Get(s->body);
    if (!b) return nullptr;
    keep = b->owner.lock();
    return keep.get();
  }
};

Physics::Physics() : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

void Physics::SetGravity(Vector3 gravity) {
  world_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

void Physics::Step(Scene& scene, float dt) {
  if (!(dt > 0)) return;
  World& w = *world_;
  w.DropOrphans();
  w.PushMovedObjects();
  w.accumulator += dt;
  int steps = 0;
  while (w.accumulator >= kSubStep && steps < kMaxSubStepsPerFrame) {
    w.world.Step(kSubStep, kVelocityIterations, kPositionIterations);
    w.SleepWhenStill();
    w.accumulator -= kSubStep;
    ++steps;
  }
  if (steps == kMaxSubStepsPerFrame) w.accumulator = 0;
  w.PullBodyPositions();

  // Resolve every contact to its objects before any handler runs: a handler may
  // destroy bodies or shapes that later contacts refer to.
  struct Pair {
    std::shared_ptr<GameObject> a, b;
  };
  std::vector<Pair> pairs;
  for (auto [shapeA, shapeB] : w.begun) {
    Pair pair;
    w.OwnerOfShape(shapeA, pair.a);
    w.OwnerOfShape(shapeB, pair.b);
    if (pair.a && pair.b && pair.a != pair.b) pairs.push_back(std::move(pair));
  }
  w.begun.clear();

  auto deliver = [&scene](GameObject& to, GameObject& other) {
    if (to.removed() || !to.alive()) return;
    std::vector<std::shared_ptr<Component>> components = to.components();
    for (const auto& c : components) {
      Component* component = c.get();
      scene.Guard(component, "CollisionBegan", [&] { component->CollisionBegan(&other); });
    }
  };
  for (const Pair& pair : pairs) {
    deliver(*pair.a, *pair.b);
    deliver(*pair.b, *pair.a);
  }
}

GameObject* Physics::ShapeAt(const Scene& scene, Vector3 world) const {
  const auto& objects = scene.objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    GameObject& object = **it;
    if (object.removed() || !object.alive() || !object.activeInHierarchy()) continue;
    for (const auto& c : object.components()) {
      if (auto* box = ComponentAs<const BoxCollider2D>(c.get());
          box && box->enabled() && box->Contains(world))
        return &object;
      if (auto* poly = ComponentAs<const PolygonCollider2D>(c.get());
          poly && poly->enabled && poly->Contains(world))
        return &object;
    }
  }
  return nullptr;
}

uint32_t Physics::CreateBody(GameObject* owner, int bodyType, float gravityScale) {
  BodySlot slot;
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  def.gravityScale = gravityScale;
  // Scene objects have no rotation, so neither do their bodies.
  def.fixedRotation = true;
  // Box2D's sleep timers cannot be read or set, so a saved game could not put
  // them back; the world's own clock puts still bodies to sleep instead.
  def.allowSleep = false;
  if (owner) {
    Vector3 p = owner->position();
    if (Finite(p)) def.position.Set(p.x, p.y);
    slot.hasOwner = true;
    slot.owner = owner->weak_from_this();
    slot.lastSynced = p;
  }
  slot.body = world_->world.CreateBody(&def);
  b2Body* body = slot.body;
  uint32_t handle = world_->bodies.Add(std::move(slot));
  if (!handle) world_->world.DestroyBody(body);
  return handle;
}

void Physics::DestroyBody(uint32_t body) {
  world_->Destroy(body);
}

bool Physics::HasBody(uint32_t body) const {
  return world_->bodies.Get(body) != nullptr;
}

void Physics::SetBodyType(uint32_t body, int bodyType) {
  if (BodySlot* slot = world_->bodies.Get(body)) {
    slot->body->SetType(ToBox2D(bodyType));
    slot->body->SetAwake(true);
  }
}

void Physics::SetGravityScale(uint32_t body, float scale) {
  if (BodySlot* slot = world_->bodies.Get(body)) slot->body->SetGravityScale(scale);
}

void Physics::SetBodyEnabled(uint32_t body, bool enabled) {
  if (BodySlot* slot = world_->bodies.Get(body)) slot->body->SetEnabled(enabled);
}

void Physics::SetBodyPosition(uint32_t body, Vector3 position) {
  BodySlot* slot = world_->bodies.Get(body);
  if (!slot || !Finite(position)) return;
  slot->body->SetTransform(b2Vec2(position.x, position.y), 0);
  slot->body->SetAwake(true);
  if (auto owner = slot->owner.lock()) {
    owner->SetPosition({position.x, position.y, owner->position().z});
    slot->lastSynced = owner->position();
  }
}

Vector3 Physics::BodyPosition(uint32_t body) const {
  const BodySlot* slot = world_->bodies.Get(body);
  if (!slot) return {};
  b2Vec2 p = slot->body->GetPosition();
  return {p.x, p.y, 0};
}

uint32_t Physics::AddBox(uint32_t body, float width, float height, float offsetX, float offsetY) {
  BodySlot* slot = world_->bodies.Get(body);
  if (!slot) return 0;
  b2PolygonShape box;
  float hx = std::max(std::isfinite(width) ? width / 2 : 0.0f, kMinHalfSize);
  float hy = std::max(std::isfinite(height) ? height / 2 : 0.0f, kMinHalfSize);
  b2Vec2 centre(std::isfinite(offsetX) ? offsetX : 0, std::isfinite(offsetY) ? offsetY : 0);
  box.SetAsBox(hx, hy, centre, 0);
  b2FixtureDef def;
  def.shape = &box;
  def.density = 1;
  def.friction = 0.6f;
  def.restitution = 0;
  def.filter.categoryBits = 1;
  def.filter.maskBits = kAllBits;
  b2Fixture* fixture = slot->body->CreateFixture(&def);
  uint32_t shape = world_->shapes.Add({fixture, body, def.filter.categoryBits});
  if (!shape) {
    slot->body->DestroyFixture(fixture);
    return 0;
  }
  fixture->GetUserData().pointer = shape;
  slot->shapes.push_back(shape);
  return shape;
}

void Physics::RemoveShape(uint32_t shape) {
  ShapeSlot* s = world_->shapes.Get(shape);
  if (!s) return;
  if (BodySlot* b = world_->bodies.Get(s->body)) {
    b->body->DestroyFixture(s->fixture);
    b->shapes.erase(std::remove(b->shapes.begin(), b->shapes.end(), shape), b->shapes.end());
  }
  world_->shapes.Free(shape);
}

bool Physics::HasShape(uint32_t shape) const {
  return world_->shapes.Get(shape) != nullptr;
}

void Physics::SetShapeEnabled(uint32_t body, uint32_t shape, bool enabled) {
  ShapeSlot* s = world_->shapes.Get(shape);
  if (!s || s->body != body) return;
  b2Filter filter = s->fixture->GetFilterData();
  filter.categoryBits = s->categoryBits;
  // Colliding with nothing drops its contacts at the next step as well.
  filter.maskBits = enabled ? kAllBits : 0;
  s->fixture->SetFilterData(filter);
  if (BodySlot* b = world_->bodies.Get(body)) b->body->SetAwake(true);
}

bool Physics::GetMotion(uint32_t body, BodyMotion& motion) const {
  const BodySlot* slot = world_->bodies.Get(body);
  if (!slot) return false;
  const b2Body& b = *slot->body;
  motion = {b.GetPosition().x,       b.GetPosition().y,      b.GetAngle(), b.GetLinearVelocity().x,
            b.GetLinearVelocity().y, b.GetAngularVelocity(), b.IsAwake(),  slot->lastSynced};
  return true;
}

void Physics::SetMotion(uint32_t body, const BodyMotion& motion) {
  BodySlot* slot = world_->bodies.Get(body);
  if (!slot) return;
  b2Body& b = *slot->body;
  b.SetTransform(b2Vec2(motion.x, motion.y), motion.angle);
  b.SetLinearVelocity(b2Vec2(motion.vx, motion.vy));
  b.SetAngularVelocity(motion.spin);
  b.SetAwake(motion.awake);
  slot->lastSynced = motion.synced;
}

std::vector<Physics::Touching> Physics::TouchingContacts() const {
  std::vector<Touching> touching;
  for (b2Contact* c = world_->world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Touching t;
    t.shapeA = static_cast<uint32_t>(c->GetFixtureA()->GetUserData().pointer);
    t.shapeB = static_cast<uint32_t>(c->GetFixtureB()->GetUserData().pointer);
    const b2Manifold* m = c->GetManifold();
    for (int32 i = 0; i < m->pointCount; ++i)
      t.points.push_back({m->points[i].id.key, m->points[i].normalImpulse, m->points[i].tangentImpulse});
    touching.push_back(std::move(t));
  }
  return touching;
}

void Physics::RestoreContacts(const std::vector<Touching>& saved) {
  World& w = *world_;
  // A step of no time finds and measures contacts without moving anything.
  // Sleeping bodies are woken for it, since the world measures only the
  // contacts of awake ones, and go back to sleep with their contacts touching.
  std::vector<b2Body*> sleeping;
  for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && !b->IsAwake()) sleeping.push_back(b);
  for (b2Body* b : sleeping) b->SetAwake(true);
  w.quiet = true;
  w.world.Step(0, kVelocityIterations, kPositionIterations);
  w.quiet = false;
  for (b2Body* b : sleeping) b->SetAwake(false);
  for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) {
    auto a = static_cast<uint32_t>(c->GetFixtureA()->GetUserData().pointer);
    auto b = static_cast<uint32_t>(c->GetFixtureB()->GetUserData().pointer);
    for (const Touching& t : saved) {
      if (t.shapeA != a || t.shapeB != b) continue;
      b2Manifold* m = c->GetManifold();
      for (int32 i = 0; i < m->pointCount; ++i)
        for (const PointPush& p : t.points)
          if (p.id == m->points[i].id.key) {
            m->points[i].normalImpulse = p.normal;
            m->points[i].tangentImpulse = p.tangent;
          }
    }
  }
}

double Physics::stillTime() const {
  return world_->stillFor;
}

void Physics::SetStillTime(double seconds) {
  world_->stillFor = seconds;
}

double Physics::pendingTime() const {
  return world_->accumulator;
}

void Physics::SetPendingTime(double seconds) {
  world_->accumulator = seconds;
}

}  // namespace tl
