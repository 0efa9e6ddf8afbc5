#pragma once
// What a sound is made of, as read from the recipe file: voices (instruments)
// and, per sound, the notes they play. Plain records; the reader fills them
// and checks them, the renderer only reads them.

#include <algorithm>
#include <string>
#include <vector>

namespace tl::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One oscillator of a voice. Several with different ratios make bells and metal.
struct Oscillator {
  Wave wave = Wave::Sine;
  double ratio = 1;  // frequency as a multiple of the note's (ignored for noise)
  double cents = 0;  // detune, for chorus-like width
  double gain = 1;   // linear
  double ring = 0;   // s: exponential decay time of this partial; 0 = held by the envelope only
};

/// Attack, decay and release in seconds; sustain 0..1. The release starts when the note's hold ends.
struct Envelope {
  double attack = 0.005;
  double decay = 0;
  double sustain = 1;
  double release = 0.05;
};

/// A slow sine wobble: vibrato depth in cents, tremolo depth 0..1 of the loudness.
struct Wobble {
  double rate = 0;  // Hz
  double depth = 0;
};

struct Voice {
  std::string name;
  std::vector<Oscillator> oscillators;
  Envelope envelope;
  double glide = 0;       // semitones the pitch starts away from the note (+ above)
  double glideTime = 0;   // s to reach the note
  double lowpass = 0;     // Hz, one pole; 0 = open
  double lowpassEnv = 0;  // Hz added to the cut-off at full envelope: brighter attacks
  int lowpassPoles = 1;   // 1..4 one-pole stages in a row: each makes the slope 6 dB/octave steeper
  double highpass = 0;    // Hz, one pole; 0 = open
  Wobble vibrato;
  Wobble tremolo;
};

/// One note of a sound, times in seconds from the sound's start.
struct Note {
  int voice = 0;         // index into Recipes::voices
  double frequency = 0;  // Hz
  double start = 0;
  double hold = 0;  // until the release begins
  double gain = 1;
};

/// A feedback delay on the whole sound.
struct Echo {
  double delay = 0;     // s
  double feedback = 0;  // 0..0.95
  double mix = 0;       // how much of the echo is added to the dry sound
};

struct Sound {
  std::string name;       // also the file name: NAME.wav
  double length = 0;      // s
  double peakDb = -3;     // the loudest sample after normalising, dBFS
  bool loop = false;      // what rings past the end comes back in at the start
  double fadeOut = 0.05;  // s, for effects whose tail is cut at the length
  std::vector<Echo> echoes;
  std::vector<Note> notes;  // in time order
};

struct Recipes {
  int rate = 44100;
  std::vector<Voice> voices;
  std::vector<Sound> sounds;  // in file order

  const Sound* Find(const std::string& name) const {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    return it == sounds.end() ? nullptr : &*it;
  }
};

}  // namespace tl::synth
