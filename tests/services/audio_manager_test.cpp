// The sound player: which entry plays, the global volumes, stopping, and the
// one player that lives for the whole run.

#include "services/audio_manager.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"
#include "runtime/audio_source.h"

namespace tl::test {
namespace {

// Tests the sound player: how a name finds its entry, what the global volumes do, and which
// sources sound after a change of song, list or scene. The entries made here have a volume and
// pitch of their own, so a test can tell whether a source took them over. Tests check the sources
// for what is playing and the fixture's audio output for what was heard. TakeHeard hands over the
// names heard since it was last called, so some tests call it midway just to drop the earlier
// ones.
Sound Entry(const char* name, const char* clip, bool music, float volume = 0.8f) {
  Sound sound;
  sound.name = name;
  sound.clip = {clip};
  sound.volume = volume;
  sound.pitch = 1.25f;
  sound.loop = music;
  sound.isMusic = music;
  return sound;
}

// Builds sound players on root objects and brings them alive, which is when each entry gets its
// source.
class AudioManagerTest : public GameSceneFixture {
 protected:
  /// A sound player on its own root object, alive.
  AudioManager* MakePlayer(const std::string& objectName, std::vector<Sound> sounds) {
    AudioManager* player = Add<AudioManager>(Make(objectName));
    // The list has to be in place before BringAlive, because the sources are made from it.
    player->sounds = std::move(sounds);
    BringAlive();
    return player;
  }
  // The tests reach these entries by position: 0 is Music1, 1 and 2 are both named Coin with
  // different clips, and 3 is Ocean.
  AudioManager* MakeStandardPlayer() {
    return MakePlayer("AudioManager",
                      {Entry("Music1", "sounds/music1", true), Entry("Coin", "sounds/coin", false),
                       Entry("Coin", "sounds/anvil", false), Entry("Ocean", "sounds/ocean", true)});
  }
};

TEST_F(AudioManagerTest, EachEntryGetsItsOwnSourceOnThePlayer) {
  AudioManager* player = MakeStandardPlayer();
  EXPECT_EQ(AudioManager::main, player);
  EXPECT_TRUE(player->gameObject()->persistent());
  for (const Sound& sound : player->sounds) {
    ASSERT_TRUE(sound.source) << sound.name;
    EXPECT_EQ(sound.source->gameObject(), player->gameObject());
    EXPECT_EQ(sound.source->clip, sound.clip);
    EXPECT_EQ(sound.source->volume, 0.8f);  // the entry's own volume until the first frame
    EXPECT_EQ(sound.source->pitch, 1.25f);
    EXPECT_EQ(sound.source->loop, sound.loop);
    EXPECT_FALSE(sound.source->playOnAwake);
    EXPECT_FALSE(sound.source->isPlaying());
  }
  // Sharing a name does not mean sharing a source.
  EXPECT_NE(player->sounds[1].source, player->sounds[2].source);
}

TEST_F(AudioManagerTest, OnlyTheFirstEntryOfANamePlays) {
  AudioManager* player = MakeStandardPlayer();
  player->Play("Coin");
  player->Play("Coin");  // restarts the same source
  EXPECT_TRUE(player->sounds[1].source->isPlaying());
  EXPECT_FALSE(player->sounds[2].source->isPlaying());
  // A restart is heard again, so one source accounts for both names.
  EXPECT_EQ(audio.TakeHeard(), (std::vector<std::string>{"Coin", "Coin"}));
}

TEST_F(AudioManagerTest, MusicAlreadyPlayingPlaysOnWhenAskedForAgain) {
  AudioManager* player = MakeStandardPlayer();
  player->Play("Music1");
  player->Play("Ocean");
  // Playing Ocean did not stop Music1, so this request finds it still sounding and adds nothing to
  // what is heard.
  player->Play("Music1");  // a scene that wants the same music, as the menu does when it is back
  // Stops Ocean but lets Music1 run on without a restart, which is why no third name is heard.
  player->ChangeSong("Music1");
  EXPECT_EQ(audio.TakeHeard(), (std::vector<std::string>{"Music1", "Ocean"}));
  EXPECT_TRUE(player->sounds[0].source->isPlaying());
  EXPECT_FALSE(player->sounds[3].source->isPlaying()) << "the other music stops";
}

TEST_F(AudioManagerTest, WhatIsHeardIsTheNamePlayedEvenAfterARename) {
  AudioManager* player = MakeStandardPlayer();
  player->sounds[1].name = "Chime";  // the first "Coin" is now the entry with the anvil clip
  player->Play("Chime");
  player->Play("Coin");
  // An effect has no such exception: it starts again and is heard a second time.
  player->ChangeSong("Coin");
  EXPECT_EQ(player->sounds[2].source->clip.name, "sounds/anvil");
  EXPECT_EQ(audio.TakeHeard(), (std::vector<std::string>{"Chime", "Coin", "Coin"}));
}

TEST_F(AudioManagerTest, AReplacedListPlaysAndLeavesNothingSoundingOutOfReach) {
  AudioManager* player = MakeStandardPlayer();
  player->Play("Music1");
  // Taken before the list is replaced, as the old entry that leads to this source is about to go.
  AudioSource* music = player->sounds[0].source.get();
  audio.TakeHeard();

  player->SetSounds({Entry("Coin", "sounds/click", false), Entry("Coin", "sounds/dong", false)});
  EXPECT_FALSE(music->isPlaying());  // Stop() could no longer reach it
  ASSERT_TRUE(player->sounds[0].source && player->sounds[1].source);
  EXPECT_EQ(player->sounds[0].source, music);  // the released sources are used again, in order
  EXPECT_EQ(player->sounds[0].source->clip.name, "sounds/click");
  // Two entries now use two of the four sources. The other two stay on the object, and none was
  // added.
  EXPECT_EQ(scene().FindAll<AudioSource>(true).size(), 4u);

  player->Play("Coin");
  EXPECT_TRUE(player->sounds[0].source->isPlaying());
  EXPECT_FALSE(player->sounds[1].source->isPlaying());
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"Coin"});

  // Entries that keep their sources keep them, also when sounding.
  std::vector<Sound> same = player->sounds;
  // The copied entries carry their sources with them, so nothing is released and Coin sounds on.
  player->SetSounds(same);
  EXPECT_TRUE(player->sounds[0].source->isPlaying());
}

TEST_F(AudioManagerTest, UnknownOrMiscasedNamesPlayNothing) {
  AudioManager* player = MakeStandardPlayer();
  // Names must match exactly, including case and trailing spaces.
  for (const char* name : {"coin", "Coin ", "", "Trumpet"}) player->Play(name);
  EXPECT_TRUE(audio.TakeHeard().empty());
}

TEST_F(AudioManagerTest, GlobalVolumesReplaceEntryVolumesEveryFrame) {
  AudioManager* player = MakeStandardPlayer();
  // The first frame replaces the 0.8 of the entries with the player's own defaults, 0.3 for music
  // and 1 for effects.
  Frame();
  EXPECT_EQ(player->sounds[0].source->volume, 0.3f);  // music
  EXPECT_EQ(player->sounds[1].source->volume, 1.0f);  // effect
  player->Play("Music1");
  player->volForMusic = 0.5f;
  player->volForAudio = 0.25f;
  Frame();
  EXPECT_EQ(player->sounds[0].source->volume, 0.5f);  // also while it plays
  EXPECT_EQ(player->sounds[3].source->volume, 0.5f);
  EXPECT_EQ(player->sounds[1].source->volume, 0.25f);
}

TEST_F(AudioManagerTest, ChangeSongStopsMusicOnlyThenPlays) {
  AudioManager* player = MakeStandardPlayer();
  player->Play("Music1");
  player->Play("Coin");
  audio.TakeHeard();
  // The music is stopped even though no entry has the new name, so a wrong name ends in silence
  // instead of the old song. The effect is not touched.
  player->ChangeSong("Nothing by this name");
  EXPECT_FALSE(player->sounds[0].source->isPlaying());
  EXPECT_TRUE(player->sounds[1].source->isPlaying());
  EXPECT_TRUE(audio.TakeHeard().empty());
  player->ChangeSong("Ocean");
  EXPECT_TRUE(player->sounds[3].source->isPlaying());
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"Ocean"});
}

TEST_F(AudioManagerTest, StopSilencesEverythingAndIsHeard) {
  AudioManager* player = MakeStandardPlayer();
  player->Play("Music1");
  player->Play("Coin");
  audio.TakeHeard();
  player->Stop();
  for (const Sound& sound : player->sounds) EXPECT_FALSE(sound.source->isPlaying()) << sound.name;
  // One entry for the whole call, however many sources it silenced.
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"stop()"});
}

TEST_F(AudioManagerTest, ReloadedSceneKeepsTheFirstPlayerAndItsVolumes) {
  AudioManager* first = MakeStandardPlayer();
  Frame();
  // Both differ from the defaults of 0.3 and 1, so a player that was replaced or reset would be
  // noticed.
  first->volForMusic = 0.7f;
  first->volForAudio = 0.1f;

  // The first player's object is persistent, so it survives the clearing.
  scene().ClearForSceneChange();
  // Coming alive, the second player finds the first one in place and removes its own object.
  AudioManager* second = MakePlayer("AudioManager", {Entry("Coin", "sounds/click", false)});
  EXPECT_EQ(AudioManager::main, first);
  EXPECT_TRUE(second->gameObject()->removed());
  // Lets the removal finish, so that the search below finds a single player.
  Frame();

  EXPECT_EQ(scene().FindAll<AudioManager>(true), std::vector<AudioManager*>{first});
  EXPECT_EQ(first->volForMusic, 0.7f);
  EXPECT_EQ(first->sounds[0].source->volume, 0.7f);
  first->Play("Coin");
  // Still the clip of the first player's list; the click belonged to the player that was removed.
  EXPECT_EQ(first->sounds[1].source->clip.name, "sounds/coin");
  EXPECT_TRUE(first->sounds[1].source->isPlaying());
}

}  // namespace
}  // namespace tl::test
