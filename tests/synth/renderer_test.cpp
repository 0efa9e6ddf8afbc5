// Rendering: pitch of every waveform, the level and fade of an effect, the
// way a loop wraps its tail (notes and echoes) round to its start, and the
// WAV bytes written.

#include "synth/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "../support/temp_folder.h"
#include "synth/recipe_reader.h"
#include "synth/sound_stats.h"
#include "synth/wav_file.h"

namespace tl::synth {
namespace {

Recipes OneSound(const std::string& voice, const std::string& sound) {
  return ReadRecipes(R"({ "voices": { "v": )" + voice + R"( }, "sounds": { "s": )" + sound + " } }");
}

int UpwardCrossings(const std::vector<double>& mix, std::size_t from, std::size_t to) {
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i) count += mix[i - 1] < 0 && mix[i] >= 0;
  return count;
}

TEST(SynthRenderer, EveryWaveSoundsAtItsNotesPitch) {
  for (const char* wave : {"sine", "triangle", "saw", "square"}) {
    SCOPED_TRACE(wave);
    // Detuned by an octave through the ratio, so the ratio is covered as well.
    const Recipes r =
        OneSound(std::string(R"({ "oscillators": [{ "wave": ")") + wave + R"(", "ratio": 2 }] })",
                 R"({ "length": 1.2, "notes": [{ "voice": "v", "pitch": "A3", "at": 0, "hold": 1.1 }] })");
    const std::vector<double> mix = Mix(r, r.sounds[0]);
    EXPECT_NEAR(UpwardCrossings(mix, 4410, 4410 + 44100), 440, 1);
  }
}

TEST(SynthRenderer, AGlideStartsAboveTheNoteAndSettlesOnIt) {
  const Recipes r =
      OneSound(R"({ "oscillators": [{ "wave": "sine" }], "glide": 12, "glideTime": 0.4 })",
               R"({ "length": 1, "notes": [{ "voice": "v", "pitch": 220, "at": 0, "hold": 0.9 }] })");
  const std::vector<double> mix = Mix(r, r.sounds[0]);
  EXPECT_GT(UpwardCrossings(mix, 0, 4410), 36);                   // near 440 Hz in the first 0.1 s
  EXPECT_NEAR(UpwardCrossings(mix, 22050, 44100 - 4410), 88, 1);  // 220 Hz once settled
}

TEST(SynthRenderer, AnEffectIsLevelledToItsPeakWithoutClippingAndFadesToSilence) {
  // Eight loud saws stacked far above full scale before levelling.
  const Recipes r = OneSound(R"({ "oscillators": [{ "wave": "saw", "gain": 4 }] })",
                             R"({ "length": 0.5, "peak": -3, "fadeOut": 0.1, "notes": [
                               { "voice": "v", "pitch": 110, "at": 0, "hold": 0.6, "gain": 4, "repeat": 8, "every": 0.001 }
                             ] })");
  const auto samples = Render(r, r.sounds[0]);
  const SoundStats stats = MeasureSound(samples, r.rate);
  EXPECT_EQ(samples.size(), 22050u);
  EXPECT_NEAR(stats.peakDb, -3, 0.001);
  EXPECT_EQ(stats.fullScale, 0);
  EXPECT_EQ(samples.back(), 0);  // the cut at the end is faded, so it cannot click
}

TEST(SynthRenderer, ASilentSoundIsAnError) {
  const Recipes r =
      OneSound(R"({ "oscillators": [{ "wave": "sine", "gain": 0 }] })",
               R"({ "length": 0.5, "notes": [{ "voice": "v", "pitch": 440, "at": 0, "hold": 0.2 }] })");
  EXPECT_THROW(Render(r, r.sounds[0]), RecipeError);
}

double Energy(const std::vector<double>& mix, double from, double to) {
  double sum = 0;
  for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100); ++i)
    sum += mix[i] * mix[i];
  return sum;
}

TEST(SynthRenderer, ALoopBringsWhatRingsPastItsEndBackInAtItsStart) {
  struct Case {
    const char* what;
    const char* sound;
    bool soundAtStart;
  };
  // A note starting at 0.7 s rings until 1.2 s; an echo of a note at 0.8 s comes at 1.1 s.
  const Case cases[] = {
      {"effect tail is cut", R"({ "length": 1, "fadeOut": 0, "notes": [
         { "voice": "v", "pitch": 440, "at": 0.7, "hold": 0.4 }] })",
       false},
      {"loop tail wraps", R"({ "length": 1, "loop": true, "notes": [
         { "voice": "v", "pitch": 440, "at": 0.7, "hold": 0.4 }] })",
       true},
      {"loop echo wraps", R"({ "length": 1, "loop": true, "echoes": [{ "delay": 0.3, "mix": 0.5 }], "notes": [
         { "voice": "v", "pitch": 440, "at": 0.8, "hold": 0.05 }] })",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Recipes r =
        OneSound(R"({ "oscillators": [{ "wave": "sine" }], "envelope": { "release": 0.1 } })", c.sound);
    const std::vector<double> mix = Mix(r, r.sounds[0]);
    EXPECT_EQ(Energy(mix, 0.05, 0.15) > 1, c.soundAtStart);
    if (r.sounds[0].loop) {
      const auto samples = Render(r, r.sounds[0]);
      EXPECT_LT(MeasureSound(samples, r.rate).seam, 3);
    }
  }
}

TEST(SynthRenderer, TheSameRecipeRendersTheSameNoise) {
  const Recipes r =
      OneSound(R"({ "oscillators": [{ "wave": "noise" }], "lowpass": 2000 })",
               R"({ "length": 0.3, "notes": [{ "voice": "v", "pitch": 1, "at": 0, "hold": 0.2 }] })");
  EXPECT_EQ(Render(r, r.sounds[0]), Render(r, r.sounds[0]));
}

TEST(SynthWavFile, WritesACanonicalMonoPcmFile) {
  test::TempFolder folder;
  WriteWav(folder / "a.wav", {1, -2, 32767}, 44100);
  const std::string bytes = test::ReadFile(folder / "a.wav");
  ASSERT_EQ(bytes.size(), 44u + 6u);
  auto word = [&](std::size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(word(4, 4), 42u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(word(20, 2), 1u);      // PCM
  EXPECT_EQ(word(22, 2), 1u);      // mono
  EXPECT_EQ(word(24, 4), 44100u);  // rate
  EXPECT_EQ(word(28, 4), 88200u);  // bytes per second
  EXPECT_EQ(word(34, 2), 16u);     // bits
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(word(40, 4), 6u);
  EXPECT_EQ(word(44, 2), 1u);
  EXPECT_EQ(word(46, 2), 0xfffeu);  // -2, little-endian two's complement
  EXPECT_FALSE(std::filesystem::exists(folder / "a.wav.part"));
  EXPECT_THROW(WriteWav(folder / "missing/a.wav", {1}, 44100), std::runtime_error);
}

}  // namespace
}  // namespace tl::synth
