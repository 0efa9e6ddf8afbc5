/*
 * Runs particle systems and trails through real engine frames and checks how long their contents
 * live. Each effect is created on its own object and given one frame to start before a test
 * configures it. Time then advances in equal steps, so lifetimes translate into exact frame
 * counts.
 */
#include <gtest/gtest.h>

#include "../support/engine_test.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/particle_system.h"
#include "runtime/time.h"
#include "runtime/trail.h"

namespace tl {
namespace {

// A power of two is exact in binary, so 32 frames add up to 0.5 seconds with no rounding drift.
constexpr float kFrame = 1.0f / 64;

class ParticleTest : public test::EngineTest {
 protected:
  template <class T>
  T* Make() {
    GameObject* object = scene().CreateObject("Effect", nullptr);
    T* component = scene().AddComponent<T>(object);
    scene().BringAlive({object});
    engine.Frame(kFrame);  // started
    return component;
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest whole number of frames.
    for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5f); ++i) engine.Frame(kFrame);
  }
};

TEST_F(ParticleTest, ABurstPlaysUntilItsParticlesDieAndAStreamUntilStoppedAndDrained) {
  auto* burst = Make<ParticleSystem>();
  burst->burstCount = 5;
  burst->lifetime = 0.5f;
  EXPECT_FALSE(burst->isPlaying());
  burst->Play();
  burst->Play();
  EXPECT_EQ(burst->particles().size(), 10u) << "each Play adds a burst";
  EXPECT_TRUE(burst->isPlaying());
  // The time scale is shared by the whole engine, so it is set back to 1 before the next step
  // relies on ageing.
  Time::SetTimeScale(0);
  Run(1);
  EXPECT_TRUE(burst->isPlaying()) << "paused particles do not age";
  Time::SetTimeScale(1);
  Run(0.5f);
  EXPECT_FALSE(burst->isPlaying());

  auto* stream = Make<ParticleSystem>();
  stream->loop = true;
  stream->burstCount = 8;
  stream->lifetime = 0.5f;
  stream->Play();
  Run(2);
  EXPECT_TRUE(stream->isPlaying());
  EXPECT_GE(stream->particles().size(), 6u);
  EXPECT_LE(stream->particles().size(), 9u) << "about burstCount alive at once";
  stream->Stop();
  EXPECT_TRUE(stream->isPlaying()) << "particles in flight finish";
  Run(0.5f);
  EXPECT_FALSE(stream->isPlaying());
}

TEST_F(ParticleTest, ATrailDropsPointsOlderThanItsTimeAndClears) {
  auto* trail = Make<Trail>();
  trail->time = 0.25f;
  GameObject* object = trail->gameObject();
  // One point per frame leaves x 48 to 63 at the end.
  for (int i = 0; i < 64; ++i) {
    object->SetPosition({static_cast<float>(i), 0, 0});
    engine.Frame(kFrame);
  }
  // 0.25 s at 64 frames a second: the 16 newest positions.
  ASSERT_EQ(trail->points().size(), 16u);
  EXPECT_EQ(trail->points().back(), (Vector3{63, 0, 0}));
  trail->Clear();
  EXPECT_TRUE(trail->points().empty());
}

}  // namespace
}  // namespace tl
