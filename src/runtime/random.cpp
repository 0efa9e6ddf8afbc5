#include "runtime/random.h"

#include <algorithm>
#include <cstring>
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

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = 0;
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    for (size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kLetters[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

/// The bytes of `text`, or false when it is no base64 this writes.
bool FromBase64(const std::string& text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t group = 0;
    size_t padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* at = c == '\0' ? nullptr : std::strchr(kLetters, c);
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      if (!at || padding > 0) return false;
      group = group << 6 | static_cast<uint32_t>(at - kLetters);
    }
    for (size_t k = 0; k < 3 - padding; ++k) bytes += static_cast<char>((group >> (16 - 8 * k)) & 255);
  }
  return true;
}

// The generator's words as base64 of their little-endian bytes: half the
// length of the standard text of them, which every save and act carries.
std::string Written(const std::mt19937_64& generator) {
  std::ostringstream out;
  out << generator;
  std::istringstream words(out.str());
  std::string bytes;
  uint64_t word = 0;
  while (words >> word)
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((word >> (8 * i)) & 255);
  return Base64(bytes);
}

bool Read(const std::string& state, std::mt19937_64& generator) {
  // Games saved before kept the standard text, the words in decimal.
  std::string text = state;
  if (state.find_first_not_of("0123456789 ") != std::string::npos) {
    std::string bytes;
    if (!FromBase64(state, bytes) || bytes.empty() || bytes.size() % 8 != 0) return false;
    std::ostringstream words;
    for (size_t i = 0; i < bytes.size(); i += 8) {
      uint64_t word = 0;
      for (int k = 7; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(bytes[i + k]);
      words << (i ? " " : "") << word;
    }
    text = words.str();
  }
  std::istringstream in(text);
  in >> generator;
  if (in.fail()) return false;
  in >> std::ws;
  return in.eof();
}

}  // namespace

std::string Random::State() {
  return Written(Engine());
}

bool Random::SetState(const std::string& state) {
  std::mt19937_64 read;
  if (!Read(state, read)) return false;
  Engine() = read;
  return true;
}

std::string Random::AsWritten(const std::string& state) {
  std::mt19937_64 read;
  return Read(state, read) ? Written(read) : state;
}

}  // namespace tl
