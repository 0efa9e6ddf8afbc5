/*
 * Turns dates and shareable codes into 32-bit seeds, and seeds into codes. OfDate hashes a checked
 * date, while CodeOf and OfCode are inverse base-30 conversions. SeedNewGame reads the code from
 * the run's record and must run before the new game makes its first draw.
 */
#include "services/game_seed.h"

#include <cctype>

#include "runtime/random.h"
#include "services/game_manager.h"

namespace tl {

namespace {

// Letters and digits that cannot be mistaken for one another (no 0/O, 1/I/L, U).
constexpr char kDigits[] = "23456789ABCDEFGHJKMNPQRSTVWXYZ";
// The size of the array counts the closing zero, hence the minus one.
constexpr uint32_t kBase = sizeof(kDigits) - 1;  // 30; 30^8 covers every 32-bit seed
constexpr int kLength = 8;

bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// FNV-1a: the same 32 bits for the same text on every machine.
uint32_t Hash(const std::string& text) {
  uint32_t hash = 2166136261u;
  // Relies on unsigned arithmetic wrapping at 32 bits.
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

}  // namespace

std::optional<uint32_t> GameSeed::OfDate(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  // With digits in these places, std::stoi below cannot throw.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(date[i]))) return std::nullopt;
  const int year = std::stoi(date.substr(0, 4)), month = std::stoi(date.substr(5, 2)),
            day = std::stoi(date.substr(8, 2));
  // The month is tested before DaysIn is called with it.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return std::nullopt;
  return Hash("daily " + date);
}

std::string GameSeed::CodeOf(uint32_t seed) {
  std::string code(kLength, kDigits[0]);
  // Fills from the last place, least significant digit first: seed 31 is 1 * 30 + 1, giving
  // "2222-2233".
  for (int i = kLength - 1; i >= 0; --i) {
    code[static_cast<size_t>(i)] = kDigits[seed % kBase];
    seed /= kBase;
  }
  return code.substr(0, 4) + "-" + code.substr(4);
}

std::optional<uint32_t> GameSeed::OfCode(const std::string& code) {
  uint64_t seed = 0;
  int digits = 0;
  for (char c : code) {
    if (c == '-' || c == ' ') continue;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* at = nullptr;
    for (const char* d = kDigits; *d; ++d)
      if (*d == upper) at = d;
    // Stopping at eight digits also keeps the sum far below the 64-bit limit.
    if (!at || ++digits > kLength) return std::nullopt;
    seed = seed * kBase + static_cast<uint64_t>(at - kDigits);
  }
  // Eight digits can name more than 32 bits hold, so "ZZZZ-ZZZZ" is refused rather than cut short.
  if (digits != kLength || seed > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(seed);
}

void GameSeed::SeedNewGame() {
  const GameManager* record = GameManager::instance;
  if (!record || record->seedCode.empty()) return;
  // A code that does not parse leaves the generator as it was.
  if (const std::optional<uint32_t> seed = OfCode(record->seedCode)) Random::Seed(*seed);
}

}  // namespace tl
