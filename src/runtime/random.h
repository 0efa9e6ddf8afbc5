#pragma once
// The one random generator of the run, seedable so a seeded run repeats.

#include <cstdint>
#include <random>

namespace tl {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// An integer from `min` to `max`, `max` excluded (min when max <= min).
  static int32_t Range(int32_t min, int32_t max);
  /// A float from `min` to `max`, both included.
  static float Range(float min, float max);

 private:
  static std::mt19937_64& Engine();
};

}  // namespace tl
