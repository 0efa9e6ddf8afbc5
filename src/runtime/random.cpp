#include "runtime/random.h"

#include <sstream>

#include "runtime/world.h"

namespace tl {

namespace {

// The dice start from the device's randomness unless seeded; the first
// engine's world takes them from where the program seeded them.
struct Dice {
  Dice() : engine(std::random_device{}()) {}
  std::mt19937_64 engine;
};

WorldValue<Dice> dice;

}  // namespace

std::mt19937_64& Random::Engine() {
  return dice->engine;
}

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Drawn by hand rather than with a distribution: the standard library's
  // distributions differ between implementations, which would break seeded runs.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  uint64_t bits = Engine()() >> 40;
  float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * unit;
}

}  // namespace tl

namespace tl {

std::string Random::State() {
  std::ostringstream out;
  out << Engine();
  return out.str();
}

bool Random::SetState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 read;
  in >> read;
  if (in.fail()) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  Engine() = read;
  return true;
}

}  // namespace tl
