#pragma once
// The game's score: what a victory, the time it took (or lasted), the lands
// held, stability and the treasury are worth, weighed by the level played.
// It is frozen the moment the game ends and the best scores table in the data
// folder hears of it once; until then it is the score so far.

#include <cstdint>
#include <string>

#include "runtime/component.h"
#include "runtime/single_instance.h"
#include "services/best_scores.h"

namespace tl {

/// What a game's score is made of, in points; `difficulty` is what the level adds or takes away.
struct ScoreParts {
  int32_t victory = 0;
  int32_t time = 0;
  int32_t lands = 0;
  int32_t stability = 0;
  int32_t treasury = 0;
  int32_t difficulty = 0;
  int32_t Total() const { return victory + time + lands + stability + treasury + difficulty; }
};

/// The figures a score is reckoned from.
struct ScoreStanding {
  bool won = false;
  float seconds = 0;  // game time taken (a victory) or lasted
  int32_t lands = 0;  // territories held
  float stability = 0;
  float gold = 0;
  float levelFactor = 1;  // the level's weight (Difficulty's scoreFactor)
};

class GameScore : public SingleInstance<GameScore> {
  TL_COMPONENT(GameScore)

 public:
  std::string level = "normal";  // the level played, taken when the game starts
  float levelFactor = 1;         // its weight in the score
  std::string table = "normal";  // the best scores table this game joins
  std::string dailyDate;         // the day of a daily game, else empty
  std::string seedCode;          // the code that replays this game's dice, else empty
  bool ended = false;            // the game is won or lost; the parts below are final
  bool won = false;
  float endedAt = 0;  // game seconds at the end
  int32_t victoryPoints = 0, timePoints = 0, landPoints = 0, stabilityPoints = 0, treasuryPoints = 0,
          levelPoints = 0;
  bool recorded = false;   // the best scores table has heard of this game
  int32_t bestPlace = -1;  // its place there (0 the best), -1 when it did not make it

  /// The rule: points for each part of a standing.
  static ScoreParts Reckon(const ScoreStanding& standing);
  /// The final parts once the game has ended, else the score so far.
  ScoreParts Parts() const;

  void Start() override;

 private:
  int32_t PlaceKept(const BestScore& entry) const;
  ScoreStanding StandingNow() const;
  /// Freezes the score and tells the best scores table (a copy on the side never does).
  void End(bool victory);
};

}  // namespace tl
