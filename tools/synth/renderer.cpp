/*
 * Render calls Mix, which adds each note into one buffer of doubles and then runs the echoes over
 * it in turn, so a later echo also repeats an earlier one. AddNote sums the voice's oscillators,
 * filters the sum and applies the envelope. Phases, noise and filter memory belong to a single
 * note, so notes meet only as sums in the buffer. Levels are free until Render has applied the
 * fade, because it scales by the peak it finds afterwards.
 */
#include "synth/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/recipe_reader.h"

namespace tl::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Softens the jump of a saw or square wave over one sample, which keeps high
// notes from ringing with aliased tones.
double PolyBlep(double phase, double step) {
  // Within one step of the wrap the correction runs from +1 just before it to -1 just after. A saw
  // subtracts it, so 1 - 1 before and -1 + 1 after both land on 0.
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// Small and fast; all that matters is that it is the same on every run.
struct NoiseSource {
  std::uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483647.5 - 1;
  }
};

// The note and oscillator numbers are mixed in so that noise partials differ; renaming a sound or
// reordering its notes therefore changes its noise. Zero is replaced because the shifts and xors
// in Next would stay at zero for good.
std::uint32_t Seed(const Sound& sound, std::size_t note, std::size_t oscillator) {
  std::uint32_t hash = 2166136261u;  // FNV-1a over the name keeps sounds independent of each other
  for (char c : sound.name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  hash ^= static_cast<std::uint32_t>(note * 2654435761u) ^ static_cast<std::uint32_t>(oscillator * 40503u);
  return hash == 0 ? 1 : hash;
}

double Sample(Wave wave, double phase, double step, NoiseSource& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Square: {
      // Moves the falling edge at phase 0.5 to a wrap, where PolyBlep can soften it too.
      double half = phase + 0.5 - std::floor(phase + 0.5);
      return (phase < 0.5 ? 1 : -1) + PolyBlep(phase, step) - PolyBlep(half, step);
    }
    case Wave::Noise:
      return noise.Next();
  }
  return 0;
}

// The loudness of a note t seconds after it started; the release falls from
// wherever the attack and decay had got to when the hold ended.
double EnvelopeAt(const Envelope& e, double hold, double t) {
  auto held = [&](double at) {
    if (at < e.attack) return at / e.attack;
    at -= e.attack;
    if (at < e.decay) return 1 - (1 - e.sustain) * (at / e.decay);
    return e.sustain;
  };
  if (t < hold) return held(t);
  if (e.release <= 0) return 0;
  // Held at 0.5 and halfway through the release, left is 0.5 and the result is 0.5 * 0.25 = 0.125.
  double left = 1 - (t - hold) / e.release;
  return left <= 0 ? 0 : held(hold) * left * left;
}

double OnePole(double cutoff, int rate) {
  return 1 - std::exp(-kTwoPi * cutoff / rate);
}

void AddNote(const Recipes& recipes, const Sound& sound, std::size_t index, std::vector<double>& mix) {
  const Note& note = sound.notes[index];
  const Voice& voice = recipes.voices[note.voice];
  const int rate = recipes.rate;
  const long long first = std::llround(note.start * rate);
  const long long count = static_cast<long long>(std::ceil((note.hold + voice.envelope.release) * rate));
  const long long size = static_cast<long long>(mix.size());

  struct Partial {
    double phase = 0, level = 1, fade = 1, ratio = 1;
    NoiseSource noise{1};
  };
  std::vector<Partial> partials(voice.oscillators.size());
  for (std::size_t k = 0; k < partials.size(); ++k) {
    const Oscillator& o = voice.oscillators[k];
    partials[k].ratio = o.ratio * std::exp2(o.cents / 1200);
    // Ring is the time in seconds for the level to fall to 1/e, about 37 percent; 0 means no
    // decay.
    partials[k].fade = o.ring > 0 ? std::exp(-1.0 / (o.ring * rate)) : 1;
    partials[k].noise.state = Seed(sound, index, k);
  }
  const double lowFixed = voice.lowpass > 0 ? OnePole(voice.lowpass, rate) : 1;
  const double highCoefficient = voice.highpass > 0 ? OnePole(voice.highpass, rate) : 0;
  double low[4] = {}, highTrack = 0;

  for (long long i = 0; i < count; ++i) {
    long long at = first + i;
    if (sound.loop)
      at %= size;
    else if (at >= size)
      break;
    const double t = static_cast<double>(i) / rate;
    const double envelope = EnvelopeAt(voice.envelope, note.hold, t);

    double semitones = 0;
    if (voice.glideTime > 0 && t < voice.glideTime) {
      // A glide of 12 starts an octave up and is at 12 * 0.25 = 3 semitones halfway through.
      double left = 1 - t / voice.glideTime;  // fast at first, settling gently, like a struck drum skin
      semitones += voice.glide * left * left;
    }
    if (voice.vibrato.depth > 0)  // eased in, as a player would
      semitones +=
          std::min(1.0, t / 0.3) * voice.vibrato.depth / 100 * std::sin(kTwoPi * voice.vibrato.rate * t);
    const double hz = note.frequency * (semitones != 0 ? std::exp2(semitones / 12) : 1);

    double value = 0;
    for (std::size_t k = 0; k < partials.size(); ++k) {
      Partial& p = partials[k];
      const Oscillator& o = voice.oscillators[k];
      // The cap at half a cycle per sample keeps PolyBlep's two zones from overlapping.
      const double step = std::min(0.5, hz * p.ratio / rate);
      value += o.gain * p.level * Sample(o.wave, p.phase, step, p.noise);
      // Phase is accumulated rather than computed from t, so a changing pitch bends the wave
      // without a jump.
      p.phase += step;
      p.phase -= std::floor(p.phase);
      p.level *= p.fade;
    }
    if (voice.highpass > 0) {
      highTrack += highCoefficient * (value - highTrack);
      value -= highTrack;
    }
    if (voice.lowpass > 0) {
      double a = voice.lowpassEnv > 0
                     ? OnePole(std::min(20000.0, voice.lowpass + voice.lowpassEnv * envelope), rate)
                     : lowFixed;
      // Each stage is one more pole fed by the one before; low has four slots, so lowpassPoles
      // must not exceed 4.
      for (int stage = 0; stage < voice.lowpassPoles; ++stage) {
        low[stage] += a * (value - low[stage]);
        value = low[stage];
      }
    }
    double loudness = envelope * note.gain;
    if (voice.tremolo.depth > 0)
      loudness *= 1 - voice.tremolo.depth * 0.5 * (1 - std::cos(kTwoPi * voice.tremolo.rate * t));
    mix[at] += value * loudness;
  }
}

// A feedback delay. Over a loop the delay line runs round the circle until
// the echoes of the first pass have died away, so the end feeds the start.
void AddEcho(const Echo& echo, int rate, bool loop, std::vector<double>& mix) {
  const std::size_t size = mix.size();
  const std::size_t delay = static_cast<std::size_t>(std::llround(echo.delay * rate));
  if (delay == 0 || echo.mix == 0) return;
  std::vector<double> wet(size, 0.0);
  int passes = 1;
  if (loop) {
    // One second at 44100 with a delay of 11025 samples gives 4 echoes per pass; at feedback 0.5
    // an echo needs about 23.3 repeats to fall to 1e-7, so 2 + 6 = 8 passes.
    double perPass = static_cast<double>(size) / delay;  // echoes per trip round the loop
    passes = echo.feedback > 0
                 ? 2 + static_cast<int>(std::ceil(std::log(1e-7) / std::log(echo.feedback) / perPass))
                 : 2;
    passes = std::min(passes, 200);
  }
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t n = 0; n < size; ++n) {
      if (n < delay && !loop) continue;
      // The remainder keeps the subtraction from going below zero when the delay is longer than
      // the loop. Without a loop one pass is enough, since from lies before n and wet[from] is
      // already final.
      std::size_t from = (n + size - delay % size) % size;
      wet[n] = mix[from] + echo.feedback * wet[from];
    }
  for (std::size_t n = 0; n < size; ++n) mix[n] += echo.mix * wet[n];
}

}  // namespace

std::vector<double> Mix(const Recipes& recipes, const Sound& sound) {
  // At least one sample, since AddNote takes loop positions modulo the size.
  std::vector<double> mix(std::max<std::size_t>(1, std::llround(sound.length * recipes.rate)), 0.0);
  for (std::size_t i = 0; i < sound.notes.size(); ++i) AddNote(recipes, sound, i, mix);
  for (const Echo& echo : sound.echoes) AddEcho(echo, recipes.rate, sound.loop, mix);
  return mix;
}

std::vector<std::int16_t> Render(const Recipes& recipes, const Sound& sound) {
  std::vector<double> mix = Mix(recipes, sound);
  if (!sound.loop && sound.fadeOut > 0) {
    const std::size_t fade = std::min(mix.size(), static_cast<std::size_t>(sound.fadeOut * recipes.rate));
    for (std::size_t i = 0; i < fade; ++i)
      mix[mix.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
  }
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  if (peak < 1e-9) throw RecipeError("/sounds/" + sound.name + ": renders silence");
  // A peakDb of -6 puts the loudest sample near 0.501 * 32767 = 16422.
  const double scale = std::pow(10.0, sound.peakDb / 20) * 32767 / peak;
  std::vector<std::int16_t> samples(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::clamp<long>(std::lround(mix[i] * scale), -32767, 32767));
  return samples;
}

}  // namespace tl::synth
