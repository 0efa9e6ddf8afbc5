#include "military/game_score.h"

#include <algorithm>
#include <cmath>

#include "economy/economy.h"
#include "military/combat_manager.h"
#include "military/territory.h"
#include "runtime/engine.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "services/announcements.h"
#include "services/best_scores.h"
#include "services/difficulty.h"
#include "services/game_manager.h"
#include "society/stability.h"

namespace tl {

void GameScore::Describe(TypeBuilder<GameScore>& t) {
  t.Singleton("main", &GameScore::main)
      .Field("level", &GameScore::level)
      .Field("levelFactor", &GameScore::levelFactor)
      .Field("table", &GameScore::table)
      .Field("dailyDate", &GameScore::dailyDate)
      .Field("seedCode", &GameScore::seedCode)
      .Field("ended", &GameScore::ended)
      .Field("won", &GameScore::won)
      .Field("endedAt", &GameScore::endedAt)
      .Field("victoryPoints", &GameScore::victoryPoints)
      .Field("timePoints", &GameScore::timePoints)
      .Field("landPoints", &GameScore::landPoints)
      .Field("stabilityPoints", &GameScore::stabilityPoints)
      .Field("treasuryPoints", &GameScore::treasuryPoints)
      .Field("levelPoints", &GameScore::levelPoints)
      .Field("recorded", &GameScore::recorded)
      .Field("bestPlace", &GameScore::bestPlace);
}

namespace {

// What each part is worth. A win is worth more than any defeat, and the
// sooner it comes the more it brings; a defeat earns a little for every
// second the nation held out.
constexpr int32_t kVictoryPoints = 2500;
constexpr float kParSeconds = 3600;  // time points end here, for a win and a defeat alike
constexpr float kPointsPerSecondSaved = 3;
constexpr float kPointsPerSecondLasted = 1.0f / 6;
constexpr int32_t kPointsPerLand = 100;
constexpr float kPointsPerStability = 5;  // per percent
constexpr float kGoldPerPoint = 20;
constexpr int32_t kMostTreasuryPoints = 1000;

int32_t Points(float value) {
  return static_cast<int32_t>(std::lround(value));
}

}  // namespace

ScoreParts GameScore::Reckon(const ScoreStanding& s) {
  ScoreParts parts;
  const float seconds = std::clamp(s.seconds, 0.0f, kParSeconds);
  parts.victory = s.won ? kVictoryPoints : 0;
  parts.time =
      Points(s.won ? (kParSeconds - seconds) * kPointsPerSecondSaved : seconds * kPointsPerSecondLasted);
  parts.lands = std::max(0, s.lands) * kPointsPerLand;
  parts.stability = Points(std::clamp(s.stability, 0.0f, 100.0f) * kPointsPerStability);
  parts.treasury = std::min(kMostTreasuryPoints, Points(std::max(0.0f, s.gold) / kGoldPerPoint));
  parts.difficulty = Points(static_cast<float>(parts.Total()) * (s.levelFactor - 1));
  return parts;
}

ScoreParts GameScore::Parts() const {
  if (!ended) return Reckon(StandingNow());
  return {victoryPoints, timePoints, landPoints, stabilityPoints, treasuryPoints, levelPoints};
}

ScoreStanding GameScore::StandingNow() const {
  ScoreStanding s;
  s.won = won;
  s.seconds = Time::time();
  for (const Territory* land : scene().FindAll<Territory>(true)) s.lands += land->isOwned ? 1 : 0;
  if (Stability::main) s.stability = Stability::main->stabilityPercentage;
  if (Economy::main) s.gold = Economy::main->Gold();
  s.levelFactor = levelFactor;
  return s;
}

void GameScore::Start() {
  const DifficultyTerms& terms = Difficulty::Current();
  level = terms.name;
  levelFactor = terms.scoreFactor;
  table = level;
  if (const GameManager* record = GameManager::instance) {
    dailyDate = record->dailyDate;
    seedCode = record->seedCode;
    // Every daily game is a table of its own: the same challenge for everyone that day.
    if (!dailyDate.empty()) table = "daily " + dailyDate;
  }
  // Broadcasts reach every game that listens, a copy run on the side too;
  // only the game whose single instance this is keeps its own score.
  CombatManager::conquered.Listen(*this, [this](const Territory& land) {
    if (main == this && land.isCapital) End(true);
  });
  Announcements::gameLost.Listen(*this, [this](const std::string&) {
    if (main == this) End(false);
  });
}

void GameScore::End(bool victory) {
  if (ended) return;
  won = victory;
  const ScoreParts parts = Reckon(StandingNow());
  ended = true;
  endedAt = Time::time();
  victoryPoints = parts.victory;
  timePoints = parts.time;
  landPoints = parts.lands;
  stabilityPoints = parts.stability;
  treasuryPoints = parts.treasury;
  levelPoints = parts.difficulty;
  if (recorded || scene().engine().isSideCopy()) return;
  recorded = true;
  const BestScore entry{parts.Total(), won, endedAt};
  bestPlace = !scene().engine().writesPlayerData() ? PlaceKept(entry) : BestScores::Record(table, entry);
}

int32_t GameScore::PlaceKept(const BestScore& entry) const {
  // A replay writes no score: the place is the one the game took when it was played.
  const std::vector<BestScore> kept = BestScores::Read(table);
  for (size_t i = 0; i < kept.size(); ++i)
    if (kept[i].score == entry.score && kept[i].won == entry.won && kept[i].seconds == entry.seconds)
      return static_cast<int32_t>(i);
  return -1;
}

}  // namespace tl
