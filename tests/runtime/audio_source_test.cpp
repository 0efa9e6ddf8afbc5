/*
 * Checks AudioSource against an output that records what would be heard. Source() builds a living
 * player object, the tests call Play and Stop on it, and then compare isPlaying and the record
 * that TakeHeard hands over and empties. The last test follows the order a replacement needs:
 * HoldLoops, stop the old sources, create the new ones, then EndHoldLoops.
 */
#include "runtime/audio_source.h"

#include <gtest/gtest.h>

#include "../support/engine_test.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace tl {
namespace {

class AudioSourceTest : public test::EngineTest {
 protected:
  AudioSource* Source(const std::string& soundName, const std::string& clip) {
    GameObject* player = scene().CreateObject("Player", nullptr);
    auto* source = scene().AddComponent<AudioSource>(player);
    source->soundName = soundName;
    source->clip = {clip};
    scene().BringAlive({player});
    return source;
  }
};

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsOnlyThatSource) {
  AudioSource* coin = Source("Coin", "sounds/coin");
  AudioSource* anvil = Source("Anvil", "sounds/anvil");
  EXPECT_FALSE(coin->isPlaying());
  coin->Play();
  coin->Play();
  anvil->Play();
  EXPECT_TRUE(coin->isPlaying());
  coin->Stop();
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_TRUE(anvil->isPlaying());
  // Both plays of the coin are recorded, though the second came while it was still playing; Stop
  // leaves no entry.
  EXPECT_EQ(audio.TakeHeard(), (std::vector<std::string>{"Coin", "Coin", "Anvil"}));
}

TEST_F(AudioSourceTest, TheSilentOutputRecordsNamedSoundsInOrderOnce) {
  AudioSource* named = Source("Dong", "sounds/dong");
  AudioSource* unnamed = Source("", "sounds/ocean");  // not one of the sound player's named sounds
  named->Play();
  unnamed->Play();
  // Note writes into the same record as the sounds, so the order between the two can be checked.
  audio.Note("stop()");
  named->Play();
  EXPECT_TRUE(unnamed->isPlaying());
  EXPECT_EQ(audio.TakeHeard(), (std::vector<std::string>{"Dong", "stop()", "Dong"}));
  EXPECT_TRUE(audio.TakeHeard().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtTheFirstFrameAndRemovalStops) {
  AudioSource* music = Source("Music1", "sounds/music1");
  // Set after Source() has brought the object alive, which is early enough because the sound
  // starts with the first frame.
  music->playOnAwake = true;
  EXPECT_FALSE(music->isPlaying());
  engine.Frame(0.015625f);
  EXPECT_TRUE(music->isPlaying());
  // IsPlaying below takes the component itself, so it must outlive its removed object.
  std::shared_ptr<Component> keep = music->shared_from_this();
  scene().Remove(music->gameObject());
  engine.Frame(0.015625f);
  EXPECT_FALSE(audio.IsPlaying(*music));
}

TEST_F(AudioSourceTest, DuringAHoldALoopStoppedGoesOnInTheSourceThatTakesItUp) {
  AudioSource* music = Source("Music1", "sounds/music1");
  AudioSource* ocean = Source("Ocean", "sounds/ocean");
  AudioSource* coin = Source("Coin", "sounds/coin");
  music->loop = ocean->loop = true;
  for (AudioSource* s : {music, ocean, coin}) s->Play();
  // Drops the three starts, so that the later check sees only what was recorded during the hold.
  audio.TakeHeard();

  audio.HoldLoops();
  for (AudioSource* s : {music, ocean, coin}) s->Stop();
  // The replacing game: it starts its ocean itself and only has a source for the music.
  AudioSource* newOcean = Source("Ocean", "sounds/ocean");
  AudioSource* newMusic = Source("Music1", "sounds/music1");
  AudioSource* newCoin = Source("Coin", "sounds/coin");
  AudioSource* otherLoop = Source("Wind", "sounds/wind");
  newOcean->loop = newMusic->loop = otherLoop->loop = true;
  // Even this explicit Play adds no entry to the record: the ocean that was held goes on in this
  // source.
  newOcean->Play();
  EXPECT_TRUE(newOcean->isPlaying());
  // Of the four, the music is the one to be taken up here: the coin does not loop, no wind was
  // playing before the hold, and the ocean already runs in its new source.
  audio.EndHoldLoops({newCoin, otherLoop, newMusic, newOcean});

  EXPECT_TRUE(newMusic->isPlaying()) << "the music carries over to the source that loops it";
  EXPECT_FALSE(newCoin->isPlaying()) << "a sound that does not loop ends with its source";
  EXPECT_FALSE(otherLoop->isPlaying());
  EXPECT_TRUE(audio.TakeHeard().empty()) << "nothing started over";

  // Once the hold is over, a stop is a stop again.
  newMusic->Stop();
  audio.EndHoldLoops({newMusic});
  EXPECT_FALSE(newMusic->isPlaying());
}

}  // namespace
}  // namespace tl
