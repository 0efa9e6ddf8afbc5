/*
 * Measures a finished clip in one walk over its samples, collecting the peak, the sum of squares
 * and the sum of squared steps, then turns these into decibels and the seam figure.
 */
#include "synth/sound_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tl::synth {
namespace {

double Decibels(double level) {
  return level > 0 ? 20 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

}  // namespace

SoundStats MeasureSound(const std::vector<std::int16_t>& samples, int rate) {
  SoundStats stats;
  if (samples.empty()) return stats;
  stats.seconds = static_cast<double>(samples.size()) / rate;
  double squares = 0, steps = 0;
  int peak = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int s = samples[i];
    peak = std::max(peak, std::abs(s));
    squares += static_cast<double>(s) * s;
    if (s == 32767 || s == -32768) ++stats.fullScale;
    if (i > 0) steps += std::pow(s - samples[i - 1], 2.0);
  }
  stats.peak = peak / 32767.0;
  stats.peakDb = Decibels(stats.peak);
  stats.rmsDb = Decibels(std::sqrt(squares / samples.size()) / 32767);
  const double typical = samples.size() > 1 ? std::sqrt(steps / (samples.size() - 1)) : 0;
  const double jump = std::abs(samples.back() - samples.front());
  // For samples 0, 100, 200, 100 the typical step is 100 and the jump from end to start is 100, so
  // seam is 1.
  stats.seam = typical > 0 ? jump / typical : (jump > 0 ? std::numeric_limits<double>::infinity() : 0);
  return stats;
}

}  // namespace tl::synth
