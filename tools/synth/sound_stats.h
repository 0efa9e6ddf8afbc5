#pragma once
// Figures that let a recipe be judged without listening: length, level and,
// for loops, how well the end meets the start.

#include <cstdint>
#include <vector>

namespace tl::synth {

struct SoundStats {
  double seconds = 0;
  double peak = 0;    // 0..1 of full scale
  double peakDb = 0;  // dBFS
  double rmsDb = 0;   // dBFS over the whole sound
  int fullScale = 0;  // samples at the very limit (-32768 or 32767): a sign of clipping
  /// The jump from the last sample to the first, over the typical (RMS) jump between
  /// neighbours: near 1 or below for a seamless loop.
  double seam = 0;
};

SoundStats MeasureSound(const std::vector<std::int16_t>& samples, int rate);

}  // namespace tl::synth
