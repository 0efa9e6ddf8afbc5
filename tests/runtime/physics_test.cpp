/*
 * Drives a real engine frame by frame and checks how bodies, shapes and collision notices behave,
 * from falling and landing to sleep, removal and repeatability. The fixture attaches an object's
 * components first, then brings it alive, then runs fixed frames that carry the simulated motion
 * back to the object. A counter on both sides of a contact lets a test compare what the two
 * objects heard. The determinism test stands outside the fixture: it runs two engines of its own
 * from the same seed and compares a hash of the final positions.
 */
#include "runtime/physics/physics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "../support/engine_test.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/random.h"
#include "runtime/time.h"

namespace tl {
namespace {

/// Counts the collision-begin notices its object receives and remembers with whom.
class CollisionCounter : public Component {
  TL_COMPONENT(CollisionCounter)

 public:
  int hits = 0;
  GameObject* lastOther = nullptr;
  bool removeOther = false;  // the notice removes whatever it met
  void CollisionBegan(GameObject* other) override {
    ++hits;
    lastOther = other;
    // The removal is requested from inside the collision callback, so the other object can go away
    // while notices are still being handed out.
    if (removeOther) scene().Remove(other);
  }
};

void CollisionCounter::Describe(TypeBuilder<CollisionCounter>&) {}

// A power of two, so adding it up in a float is exact and frame counts can be predicted: half a
// second is 32 frames, three seconds are 192.
constexpr float kFrame = 1.0f / 64;

class PhysicsTest : public test::EngineTest {
 protected:
  Physics& physics() { return engine.physics(); }

  /// A fixed floor 10 wide and 1 high whose top is at y = 0.5.
  GameObject* Ground() {
    // No RigidBody2D is added: a shape on its own acts as a fixed floor.
    GameObject* ground = scene().CreateObject("Ground", nullptr);
    auto* box = scene().AddComponent<BoxCollider2D>(ground);
    box->width = 10;
    scene().AddComponent<CollisionCounter>(ground);
    scene().BringAlive({ground});
    return ground;
  }

  /// A unit box with a body, at (x, y).
  GameObject* Crate(float x, float y, BodyType type = BodyType::Dynamic, const std::string& name = "Crate") {
    GameObject* crate = scene().CreateObject(name, nullptr);
    crate->SetPosition({x, y, 0});
    scene().AddComponent<RigidBody2D>(crate)->SetBodyType(type);
    scene().AddComponent<BoxCollider2D>(crate);
    scene().AddComponent<CollisionCounter>(crate);
    scene().BringAlive({crate});
    return crate;
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
  }
};

TEST_F(PhysicsTest, ABoxFallsOntoTheGroundAndBothSidesHearOfItOnce) {
  GameObject* ground = Ground();
  GameObject* crate = Crate(0, 5);
  Run(3);
  // The crate's centre rests at 1.0, which is the floor's top at 0.5 plus half the crate's height
  // of 1. The tolerance allows for the small gap or overlap a solver leaves at rest.
  EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(crate->position().x, 0.0f, 1e-4f);
  auto* crateHits = crate->GetComponent<CollisionCounter>();
  auto* groundHits = ground->GetComponent<CollisionCounter>();
  EXPECT_EQ(crateHits->hits, 1);
  EXPECT_EQ(crateHits->lastOther, ground);
  EXPECT_EQ(groundHits->hits, 1);
  EXPECT_EQ(groundHits->lastOther, crate);
}

TEST_F(PhysicsTest, StaticAndHiddenBodiesStayPut) {
  GameObject* fixed = Crate(1, 5, BodyType::Static, "Fixed");
  GameObject* hidden = Crate(3, 5, BodyType::Dynamic, "Hidden");
  hidden->SetActive(false);
  Run(1);
  // Compared exactly, because a body that is not simulated must not even pick up rounding on the
  // way back to its object.
  EXPECT_EQ(fixed->position(), (Vector3{1, 5, 0}));
  EXPECT_EQ(hidden->position(), (Vector3{3, 5, 0}));
  // Shown again, it falls.
  hidden->SetActive(true);
  Run(0.5f);
  EXPECT_LT(hidden->position().y, 4.0f);
}

TEST_F(PhysicsTest, ZeroTimeDoesNotMoveAnything) {
  GameObject* crate = Crate(0, 5);
  Time::SetTimeScale(0);
  Run(1);
  // The scale is set through a static call, not on this engine, so it is put back before the
  // check; left at 0 it would freeze whatever runs next.
  Time::SetTimeScale(1);
  EXPECT_EQ(crate->position(), (Vector3{0, 5, 0}));
}

TEST_F(PhysicsTest, ADisabledShapeLetsTheBodyFallThroughAndCollidesWithNothing) {
  GameObject* ground = Ground();
  GameObject* crate = Crate(0, 5);
  crate->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Run(3);
  EXPECT_LT(crate->position().y, -5.0f);
  EXPECT_EQ(crate->GetComponent<CollisionCounter>()->hits, 0);
  EXPECT_EQ(ground->GetComponent<CollisionCounter>()->hits, 0);
}

// A resting body stops being simulated (the world's own sleep, which a saved
// game can put back), and wakes when its shape goes and it must fall.
TEST_F(PhysicsTest, ABodyAtRestSleepsAndWakesWhenItMustMoveAgain) {
  GameObject* ground = Ground();
  GameObject* crate = Crate(0, 5);
  uint32_t body = crate->GetComponent<RigidBody2D>()->handle();
  Physics::BodyMotion motion;
  Run(0.5f);  // still falling
  ASSERT_TRUE(physics().GetMotion(body, motion));
  EXPECT_TRUE(motion.awake);
  EXPECT_EQ(physics().stillTime(), 0);
  Run(2.5f);  // landed about a second in, then still for longer than half a second
  ASSERT_TRUE(physics().GetMotion(body, motion));
  EXPECT_FALSE(motion.awake);
  EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
  EXPECT_EQ(ground->GetComponent<CollisionCounter>()->hits, 1);  // resting is not a new touch

  crate->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Run(1);
  EXPECT_LT(crate->position().y, 0.0f);
}

// The tax chest's cycle: land, lose the shape and drop through, get parked by
// code with a fixed body, then be dropped again from the start.
TEST_F(PhysicsTest, ABodyParkedAndDroppedAgainByCodeFollowsItsObject) {
  Ground();
  GameObject* chest = Crate(0, 5);
  auto* rb = chest->GetComponent<RigidBody2D>();
  auto* box = chest->GetComponent<BoxCollider2D>();
  auto* hits = chest->GetComponent<CollisionCounter>();
  Run(2);
  ASSERT_EQ(hits->hits, 1);

  // A hop by code moves the body, and gravity brings it back.
  chest->SetPosition({0, chest->position().y + 0.2f, 0});
  engine.Frame(kFrame);
  // The hop lifts the body from about 1.0 to about 1.2 and one frame of falling takes off little,
  // so a height above 1.1 shows that the object's new position reached the body and was not
  // overwritten by the old one.
  EXPECT_GT(physics().BodyPosition(rb->handle()).y, 1.1f);
  Run(1);
  EXPECT_NEAR(chest->position().y, 1.0f, 0.05f);
  EXPECT_EQ(hits->hits, 2) << "landing after the hop";

  box->SetEnabled(false);
  Run(2);
  EXPECT_LT(chest->position().y, -5.0f);

  // The body becomes fixed before it is moved, so the frames that follow cannot pull it away from
  // the parking place.
  rb->SetBodyType(BodyType::Static);
  chest->SetPosition({-10, -10, 0});
  Run(1);
  EXPECT_EQ(chest->position(), (Vector3{-10, -10, 0}));
  EXPECT_EQ(physics().BodyPosition(rb->handle()), (Vector3{-10, -10, 0}));

  // The type, the shape and the position all change with no frame in between, so the next step
  // sees the finished state: a falling crate at height 5, as at the start.
  rb->SetBodyType(BodyType::Dynamic);
  box->SetEnabled(true);
  chest->SetPosition({0, 5, 0});
  Run(2);
  EXPECT_NEAR(chest->position().y, 1.0f, 0.05f);
  EXPECT_EQ(hits->hits, 3);
}

TEST_F(PhysicsTest, ShapeAtFindsTheTopmostShownObjectWithAnEnabledShape) {
  GameObject* below = Crate(0, 0, BodyType::Static, "Below");
  GameObject* above = Crate(0.4f, 0, BodyType::Static, "Above");
  GameObject* region = scene().CreateObject("Region", nullptr);
  region->SetPosition({10, 0, 0});
  scene().AddComponent<PolygonCollider2D>(region)->points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
  scene().BringAlive({region});

  // Below covers x from -0.5 to 0.5 and Above from -0.1 to 0.9, so 0.2 lies in both and the later
  // object wins, while -0.3 lies in Below alone.
  EXPECT_EQ(physics().ShapeAt(scene(), {0.2f, 0, 0}), above);
  EXPECT_EQ(physics().ShapeAt(scene(), {-0.3f, 0, 0}), below);
  EXPECT_EQ(physics().ShapeAt(scene(), {0.5f, 0.5f, 0}), above) << "edges count as inside";
  EXPECT_EQ(physics().ShapeAt(scene(), {0, 3, 0}), nullptr);
  EXPECT_EQ(physics().ShapeAt(scene(), {10.5f, 0.5f, 0}), region);
  // The local point (1.5, 1.5) is inside the triangle's bounding square but beyond its slope,
  // where x + y may reach 2 at most. The point before it, (0.5, 0.5) locally, is inside.
  EXPECT_EQ(physics().ShapeAt(scene(), {11.5f, 1.5f, 0}), nullptr) << "outside the triangle's slope";

  above->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(physics().ShapeAt(scene(), {0.2f, 0, 0}), below);
  above->GetComponent<BoxCollider2D>()->SetEnabled(true);
  above->SetActive(false);
  EXPECT_EQ(physics().ShapeAt(scene(), {0.2f, 0, 0}), below);
  region->GetComponent<PolygonCollider2D>()->enabled = false;
  EXPECT_EQ(physics().ShapeAt(scene(), {10.5f, 0.5f, 0}), nullptr);
}

TEST_F(PhysicsTest, RemovingAnObjectDestroysItsBodyAndStaleHandlesAreIgnored) {
  GameObject* first = Crate(0, 5, BodyType::Dynamic, "First");
  uint32_t stale = first->GetComponent<RigidBody2D>()->handle();
  scene().Remove(first);
  engine.Frame(kFrame);
  EXPECT_FALSE(physics().HasBody(stale));

  // The freed slot is reused; the old handle must not reach the new body.
  GameObject* second = Crate(2, 5, BodyType::Dynamic, "Second");
  uint32_t fresh = second->GetComponent<RigidBody2D>()->handle();
  // Were the two handles equal, the calls below would rightly act on the new body and the test
  // would prove nothing.
  ASSERT_NE(fresh, stale);
  physics().SetBodyType(stale, static_cast<int>(BodyType::Static));
  physics().SetBodyPosition(stale, {50, 50, 0});
  Run(0.5f);
  // Had a stale call got through, the body would be fixed or sitting at (50, 50) and would fail
  // one of these checks.
  EXPECT_LT(second->position().y, 4.5f);
  EXPECT_EQ(second->position().x, 2.0f);
}

TEST_F(PhysicsTest, AColliderAddedBeforeItsBodyEndsUpOnTheBody) {
  GameObject* ground = Ground();
  GameObject* crate = scene().CreateObject("Crate", nullptr);
  crate->SetPosition({0, 5, 0});
  scene().AddComponent<BoxCollider2D>(crate);
  scene().AddComponent<CollisionCounter>(crate);
  scene().AddComponent<RigidBody2D>(crate);
  scene().BringAlive({crate});
  Run(3);
  EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
  EXPECT_EQ(ground->GetComponent<CollisionCounter>()->hits, 1);
}

TEST_F(PhysicsTest, AHandlerRemovingTheOtherObjectIsSafe) {
  GameObject* ground = Ground();
  ground->GetComponent<CollisionCounter>()->removeOther = true;
  Crate(0, 5);
  // Overlaps the first crate in x and starts above it, so it reaches the floor itself only because
  // the first one is removed on landing.
  Crate(0.2f, 6.5f, BodyType::Dynamic, "Second");
  Run(3);
  EXPECT_EQ(ground->GetComponent<CollisionCounter>()->hits, 2);
  EXPECT_EQ(scene().Find("Crate"), nullptr);
  EXPECT_EQ(scene().Find("Second"), nullptr);
}

uint64_t HashSeededRun() {
  SilentAudioOutput audio;
  Engine engine(audio);
  Scene& scene = engine.scene();
  // Seeded anew on each call; otherwise the second run would continue the random sequence of the
  // first and build other crates.
  Random::Seed(1234);
  GameObject* ground = scene.CreateObject("Ground", nullptr);
  scene.AddComponent<BoxCollider2D>(ground)->width = 40;
  scene.BringAlive({ground});
  std::vector<GameObject*> crates;
  for (int i = 0; i < 30; ++i) {
    GameObject* crate = scene.CreateObject("Crate", nullptr);
    // Values in braces are evaluated from left to right, so x is drawn before y on every compiler.
    // Plain function arguments would not promise that order.
    crate->SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(2.0f, 20.0f), 0});
    scene.AddComponent<RigidBody2D>(crate);
    auto* box = scene.AddComponent<BoxCollider2D>(crate);
    box->width = Random::Range(0.3f, 1.5f);
    box->height = Random::Range(0.3f, 1.5f);
    scene.BringAlive({crate});
    crates.push_back(crate);
  }
  for (int frame = 0; frame < 300; ++frame) engine.Frame(kFrame);
  // FNV-1a over the bits of every position.
  uint64_t hash = 1469598103934665603ull;
  // The bits are hashed and not the values, so even 0 and -0 count as different. Crates go in by
  // order of creation, x before y.
  for (GameObject* crate : crates) {
    for (float f : {crate->position().x, crate->position().y}) {
      hash ^= std::bit_cast<uint32_t>(f);
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

TEST(PhysicsDeterminism, ASeededSimulationRepeatsExactly) {
  Log::SetEcho(false);
  Time::SetTimeScale(1);
  uint64_t first = HashSeededRun();
  // The two runs are compared with each other and not with a stored number, so tuning the physics
  // does not break this test.
  EXPECT_EQ(first, HashSeededRun());
}

}  // namespace
}  // namespace tl
