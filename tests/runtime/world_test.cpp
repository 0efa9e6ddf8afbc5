// Each engine owns a world: its clock, dice, broadcasts' listeners, muted
// events and static values. Code reaches the running engine's world, and the
// first engine made is the live game's, current between frames.

#include "runtime/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/broadcast.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/signal.h"
#include "runtime/time.h"
#include "runtime/widgets/label.h"

namespace tl {
namespace {

// One object at namespace scope, yet each world reads its own value, starting from this text until
// code running in that world assigns another.
WorldValue<std::string> motto{std::string("as made")};
Broadcast<int> news;

// The scope makes the engine's world current only while the label is built. It has ended by the
// time the caller gets the label, so a later Listen registers in whichever world is current then.
Label* MakeListener(Engine& engine, const std::string& name) {
  World::Scope in(engine.world());
  Scene& scene = engine.scene();
  Label* label = scene.AddComponent<Label>(scene.CreateObject(name, nullptr));
  scene.BringAlive({label->gameObject()});
  return label;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }

  SilentAudioOutput audio;
  // The order matters: the engine made first becomes the current one, and the tests count on that
  // being live.
  Engine live{audio};
  Engine copy{audio};
};

TEST_F(WorldTest, TheFirstEngineIsCurrentAndAnotherRunsOnlyInItsOwnWorld) {
  EXPECT_EQ(&World::Current(), &live.world());
  // Frame switches to its own engine's world and back again, so the clocks add up separately: 0.5
  // after one frame here, 4 after two frames of 2 in the copy.
  live.Frame(0.5f);
  copy.Frame(2);
  copy.Frame(2);
  EXPECT_EQ(&World::Current(), &live.world());
  EXPECT_EQ(Time::time(), 0.5);
  EXPECT_EQ(Time::frameCount(), 1u);
  World::Scope in(copy.world());
  EXPECT_EQ(Time::time(), 4.0);
  EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(WorldTest, ValuesDiceAndMutesBelongToTheirWorld) {
  Random::Seed(5);
  motto = std::string("live");
  // Held to the end of the test, so it is still in force when the copy's signal fires.
  const Signal::Mute mutedHere;
  std::vector<int32_t> liveDraws, copyDraws;
  {
    World::Scope in(copy.world());
    EXPECT_EQ(*motto, "as made");
    // Same seed as the live game's. The copy draws first, so with shared dice the live draws would
    // carry on from the fourth number and the lists would differ.
    Random::Seed(5);
    for (int i = 0; i < 3; ++i) copyDraws.push_back(Random::Range(0, 1000000));
    int fired = 0;
    Signal signal;
    signal.Connect([&](const ValueList&) { ++fired; });
    signal.Fire();
    EXPECT_EQ(fired, 1) << "a mute of the live game silenced the copy";
  }
  // The copy's draws did not move the live game's dice.
  for (int i = 0; i < 3; ++i) liveDraws.push_back(Random::Range(0, 1000000));
  EXPECT_EQ(liveDraws, copyDraws);
  EXPECT_EQ(*motto, "live");
}

TEST_F(WorldTest, ABroadcastReachesOnlyListenersOfTheWorldThatRaisesIt) {
  std::vector<std::string> heard;
  Label* inLive = MakeListener(live, "live listener");
  Label* inCopy = MakeListener(copy, "copy listener");
  // Registered while the live world is current; the other listener is added inside the copy's
  // scope. Both use the same broadcast, and each Raise reaches one of them.
  news.Listen(*inLive, [&](int n) { heard.push_back("live " + std::to_string(n)); });
  {
    World::Scope in(copy.world());
    news.Listen(*inCopy, [&](int n) { heard.push_back("copy " + std::to_string(n)); });
    news.Raise(1);
  }
  news.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"copy 1", "live 2"}));
}

// A plain TEST, because the fixture would already have made two engines before the seed is set.
TEST(WorldStart, TheFirstEngineTakesTheSeedSetBeforeIt) {
  SilentAudioOutput audio;
  std::vector<int32_t> runs[2];
  for (std::vector<int32_t>& draws : runs) {
    Random::Seed(42);
    // Destroyed at the end of each pass, so the second Seed also runs with no world current and
    // has to reach the next engine.
    Engine engine(audio);
    for (int i = 0; i < 3; ++i) draws.push_back(Random::Range(0, 1000000));
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_TRUE(World::NoneCurrent()) << "a removed engine's world stayed current";
}

}  // namespace
}  // namespace tl
