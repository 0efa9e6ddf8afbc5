#pragma once
// The best scores kept in the data folder, one table per level and one per
// daily game, best first. A table that cannot be read reads as empty; a
// file from a newer version is read but never written over.

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

struct BestScore {
  int32_t score = 0;
  bool won = false;
  float seconds = 0;  // game time the game lasted
};

class BestScores {
 public:
  static constexpr const char* kFileName = "best_scores.json";
  static constexpr size_t kKept = 10;  // entries kept per table

  /// The table named `table`, best first; empty when missing or unreadable.
  static std::vector<BestScore> Read(const std::string& table);
  /// Puts `entry` into `table` and writes the file. The entry's place in the
  /// table (0 the best), or -1 when it did not make the table or the file
  /// could not be written (the game goes on either way).
  static int32_t Record(const std::string& table, const BestScore& entry);
};

}  // namespace tl
