#pragma once
// Games whose random draws come from a seed alone: the daily game, whose
// seed is its date (the same on every device), and a game shared by its
// seed code. A new game is seeded just before its scene loads.

#include <cstdint>
#include <optional>
#include <string>

namespace tl {

class GameSeed {
 public:
  /// The seed of the daily game of `date` ("YYYY-MM-DD", a real day); none for any other text.
  static std::optional<uint32_t> OfDate(const std::string& date);
  /// The seed as a code to share: eight letters and digits, "K7Q2-MX9D".
  static std::string CodeOf(uint32_t seed);
  /// The seed a code names, in either case, dashes and blanks ignored; none for a mistyped code.
  static std::optional<uint32_t> OfCode(const std::string& code);
  /// Seeds the random draws for the new game the record asks for, if it names a seed.
  static void SeedNewGame();
};

}  // namespace tl
