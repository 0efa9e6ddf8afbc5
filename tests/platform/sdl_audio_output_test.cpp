/*
 * Checks the SDL audio output against real sources: which ones count as playing after start, stop,
 * removal, a held loop, a bad clip or a missing device. Each test builds its own output over the
 * fixture's temporary folder, where `SetUp` has written one clip. The engine is wired to a
 * separate silent output, so a test hands sources to the output under test itself, through
 * `Started`, `Stopped` and `Apply`. Errors are read from the shared log, and `Log::TakeNew` is
 * called after the step that should or should not report.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/sdl_test.h"
#include "runtime/audio_source.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

/// A quiet mono clip of `seconds`, long enough to still sound while the test looks.
void WriteWav(const fs::path& file, float seconds) {
  // Two bytes per 16-bit mono sample: 3 seconds give 66150 samples and 132300 bytes.
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes less 8, plus the data.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::vector<char> silence(bytes, 0);
  out.write(silence.data(), bytes);
}

class SdlAudioOutputTest : public test::SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    fs::create_directories(folder / "sounds");
    WriteWav(folder / "sounds" / "hum.wav", 3);
  }

  // The clip is named before `BringAlive`, so the source is complete when it wakes. The name has
  // no extension, although the file is `hum.wav`.
  AudioSource* Source(const std::string& clip) {
    GameObject* object = engine.scene().CreateObject("Sound", nullptr);
    AudioSource* source = engine.scene().AddComponent<AudioSource>(object);
    source->clip.name = clip;
    engine.scene().BringAlive({object});
    return source;
  }

  // Declared before `engine`, which is built on it and destroyed first.
  SilentAudioOutput unused;
  Engine engine{unused};
};

TEST_F(SdlAudioOutputTest, SourcesPlayRestartAndStopOnTheirOwnChannels) {
  SdlAudioOutput output(folder.string());
  ASSERT_TRUE(output.hasDevice()) << "the tests run with SDL_AUDIODRIVER=dummy";
  std::vector<AudioSource*> sources;
  // More sources than the mixer starts with: none is dropped.
  for (int i = 0; i < 40; ++i) {
    sources.push_back(Source("sounds/hum"));
    output.Started(*sources.back());
  }
  for (AudioSource* source : sources) EXPECT_TRUE(output.IsPlaying(*source));
  // Were the restart to take a second channel, the single stop below could leave the source
  // playing.
  output.Started(*sources[0]);  // a restart, still one sound
  output.Stopped(*sources[0]);
  EXPECT_FALSE(output.IsPlaying(*sources[0]));
  EXPECT_TRUE(output.IsPlaying(*sources[1]));
  EXPECT_TRUE(Log::TakeNew().empty());
}

TEST_F(SdlAudioOutputTest, RemovedSourceGivesItsChannelBack) {
  SdlAudioOutput output(folder.string());
  AudioSource* kept = Source("sounds/hum");
  AudioSource* gone = Source("sounds/hum");
  output.Started(*kept);
  output.Started(*gone);
  // Removed without a stop reaching the output: the next Apply must notice and never read it.
  GameObject* object = gone->gameObject();
  engine.scene().Remove(object);
  engine.scene().FlushRemovals();
  output.Apply({kept});
  EXPECT_TRUE(output.IsPlaying(*kept));
}

TEST_F(SdlAudioOutputTest, ALoopHeldOverAReplacementKeepsItsChannelAndTheRestStop) {
  SdlAudioOutput output(folder.string());
  ASSERT_TRUE(output.hasDevice());
  AudioSource* loop = Source("sounds/hum");
  AudioSource* once = Source("sounds/hum");
  loop->loop = true;
  output.Started(*loop);
  output.Started(*once);
  // Must come before the stops: while loops are held, stopping `loop` sets its sound aside,
  // whereas `once` really ends.
  output.HoldLoops();
  output.Stopped(*loop);
  output.Stopped(*once);
  EXPECT_EQ(Mix_Playing(-1), 1) << "only the loop sounds on, aside";
  AudioSource* heir = Source("sounds/hum");
  heir->loop = true;
  // `heir` has the same clip and loop flag as the held source and was never passed to `Started`.
  output.EndHoldLoops({heir});
  EXPECT_TRUE(output.IsPlaying(*heir)) << "taken up without being started";

  output.HoldLoops();
  output.Stopped(*heir);
  output.EndHoldLoops({});
  EXPECT_EQ(Mix_Playing(-1), 0) << "a loop no source takes up stops";
}

TEST_F(SdlAudioOutputTest, MissingOrUnsafeClipIsReportedOnceAndStaysSilent) {
  SdlAudioOutput output(folder.string());
  for (const char* clip : {"sounds/nothing", "../../etc/passwd"}) {
    AudioSource* source = Source(clip);
    output.Started(*source);
    // The second start must add no second log entry.
    output.Started(*source);
    EXPECT_FALSE(output.IsPlaying(*source)) << clip;
    std::vector<std::string> log = Log::TakeNew();
    ASSERT_EQ(log.size(), 1u) << clip;
    EXPECT_NE(log[0].find(clip), std::string::npos) << log[0];
  }
}

TEST_F(SdlAudioOutputTest, WithoutADeviceItGoesSilentWithOneError) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because `setenv` may invalidate the pointer from `getenv`; afterwards `before` only
  // tells whether the variable was set.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    SdlAudioOutput output(folder.string());
    EXPECT_FALSE(output.hasDevice());
    EXPECT_EQ(Log::TakeNew().size(), 1u);
    AudioSource* source = Source("sounds/hum");
    output.Started(*source);
    EXPECT_TRUE(output.IsPlaying(*source));  // as the headless output would say
    output.Stopped(*source);
    EXPECT_FALSE(output.IsPlaying(*source));
  }
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tl
