#pragma once
// The achievements: one table of what each asks for and teaches, and the
// earned ones kept in the data folder across games. A file that cannot be
// read reads as nothing earned and is set aside; one from a newer version is
// read but never written over; a write that fails is logged and the game
// goes on.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tl {

/// What the player's game has shown so far, as the achievements read it.
struct GameFacts {
  bool won = false;
  float wonAt = 0;  // game seconds when the rival capital fell
  std::string level = "normal";
  bool daily = false;
  bool hadAtomic = false;  // an atomic weapon was ever in the arsenal
  bool lostBattle = false;
  bool plagueCured = false;
  float lowCrimeSeconds = 0;    // seconds in a row with crime under 30
  float contentSeconds = 0;     // seconds in a row with stability at 70 or more
  int32_t policiesInForce = 0;  // how many of the three policies have been in force
  int32_t seatsFilled = 0;
  int32_t seats = 0;
  float gold = 0;
};

struct Achievement {
  const char* id;        // as the console and the file name it
  const char* titleKey;  // its name
  const char* howKey;    // one line on how it is earned
  bool (*met)(const GameFacts&);
};

class Achievements {
 public:
  static constexpr const char* kFileName = "achievements.json";

  /// Every achievement, in the order the menu lists them.
  static const std::vector<Achievement>& All();
  /// The ids earned in earlier games (and this one); none when the file is missing or damaged.
  static std::set<std::string> Earned();
  /// Keeps `id` as earned. True when it was not earned before, whether or not
  /// the file could be written (the game announces it either way).
  static bool Earn(const std::string& id);
};

}  // namespace tl
