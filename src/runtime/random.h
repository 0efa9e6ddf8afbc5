#pragma once
// The random generator of the running game's world, seedable so a seeded run
// repeats. Each world has its own: a copy of the game draws its own dice.

#include <cstdint>
#include <random>
#include <string>

namespace tl {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// An integer from `min` to `max`, `max` excluded (min when max <= min).
  static int32_t Range(int32_t min, int32_t max);
  /// A float from `min` to `max`, both included.
  static float Range(float min, float max);
  /// The generator's whole state as text, and back (false for text that is not one).
  static std::string State();
  static bool SetState(const std::string& state);
  /// A state as State() writes it (an earlier game's in today's form), or as
  /// it is when it is none.
  static std::string AsWritten(const std::string& state);
  /// The generator itself, to copy whole; far cheaper than the state as text.
  using Generator = std::mt19937_64;
  static Generator Current() { return Engine(); }
  static void Put(const Generator& generator) { Engine() = generator; }

 private:
  static std::mt19937_64& Engine();
};

}  // namespace tl
