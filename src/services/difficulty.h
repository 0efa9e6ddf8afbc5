#pragma once
// The three levels a new game can be played at, in one table: what each
// changes and how much it weighs in the score. Normal changes nothing, so a
// game on Normal plays by the same rules as a game before levels existed.

#include <cstdint>
#include <string>

namespace tl {

/// One level's terms. Factors of 1 and the base ending countdown leave a rule as it is.
struct DifficultyTerms {
  const char* name;          // "easy", "normal", "hard": the value GameManager.difficulty holds
  const char* titleKey;      // the level's button caption
  const char* lineKey;       // one line on what the level changes
  float unitPriceFactor;     // times each unit's price
  float startingGoldFactor;  // times the treasury a game starts with
  float endingSeconds;       // seconds of collapse or bankruptcy before a society ending
  bool slowsForWarnings;     // a script's 2x or 3x too returns to 1x at an ending's countdown
  bool rivalsAttack;         // rivals bordering our lands may march on them
  float scoreFactor;         // times the score of a game on this level
};

class Difficulty {
 public:
  static constexpr const char* kNormal = "normal";
  static constexpr int32_t kCount = 3;

  /// The level at `index` (0 easy, 1 normal, 2 hard); Normal for any other index.
  static const DifficultyTerms& At(int32_t index);
  /// The level named `name`; Normal for a name that is none of them (an old or edited save).
  static const DifficultyTerms& Named(const std::string& name);
  /// The index of the level named `name`, Normal's for an unknown name.
  static int32_t IndexOf(const std::string& name);
  /// The level the run's new-game record holds; Normal without a record.
  static const DifficultyTerms& Current();
};

}  // namespace tl
