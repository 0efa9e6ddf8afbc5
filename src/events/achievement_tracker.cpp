#include "events/achievement_tracker.h"

#include <algorithm>

#include "economy/economy.h"
#include "events/slot.h"
#include "military/combat_manager.h"
#include "military/game_score.h"
#include "military/military.h"
#include "military/territory.h"
#include "runtime/engine.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "services/achievements.h"
#include "services/announcements.h"
#include "services/localized.h"
#include "services/notices.h"
#include "services/phrase.h"
#include "society/stability.h"

namespace tl {

void AchievementTracker::Describe(TypeBuilder<AchievementTracker>& t) {
  t.Singleton("main", &AchievementTracker::main)
      .Field("won", &AchievementTracker::won)
      .Field("wonAt", &AchievementTracker::wonAt)
      .Field("lost", &AchievementTracker::lost)
      .Field("hadAtomic", &AchievementTracker::hadAtomic)
      .Field("lostBattle", &AchievementTracker::lostBattle)
      .Field("sawPlague", &AchievementTracker::sawPlague)
      .Field("lowCrimeSeconds", &AchievementTracker::lowCrimeSeconds)
      .Field("contentSeconds", &AchievementTracker::contentSeconds)
      .Field("earned", &AchievementTracker::earned);
}

namespace {

constexpr float kLowCrime = 30;       // under this, crime counts as kept down
constexpr float kContentPeople = 70;  // from this, the people are content

}  // namespace

void AchievementTracker::Start() {
  for (Slot* seat : scene().FindAll<Slot>(true)) seats_.emplace_back(seat);
  // Broadcasts reach every game that listens; only the scene's own tracker takes them.
  CombatManager::conquered.Listen(*this, [this](const Territory& land) {
    if (main != this || !land.isCapital || won || lost) return;
    won = true;
    wonAt = Time::time();
  });
  CombatManager::fought.Listen(*this, [this](const CombatManager&, const CombatManager::BattleSummary& s) {
    if (main == this && !s.conquered) lostBattle = true;
  });
  Announcements::gameLost.Listen(*this, [this](const std::string&) {
    if (main == this && !won) lost = true;
  });
}

void AchievementTracker::Update() {
  if (lost) return;
  // What the game did is counted in every copy of it alike; a replay also
  // marks what was met, as the game it replays did, but only the player's
  // own game earns (a forecast marks nothing).
  if (!won) Watch(Time::deltaTime());
  const Engine& engine = scene().engine();
  if (engine.isPlayersGame() || engine.isReplay()) EarnWhatIsMet(engine.isPlayersGame());
}

void AchievementTracker::Watch(float dt) {
  if (const Stability* society = Stability::main) {
    lowCrimeSeconds = society->crimePercentage < kLowCrime ? lowCrimeSeconds + dt : 0;
    contentSeconds = society->stabilityPercentage >= kContentPeople ? contentSeconds + dt : 0;
    sawPlague = sawPlague || society->isPlagueStarted;
  }
  if (const Military* army = Military::main) hadAtomic = hadAtomic || army->atomicCount > 0;
}

GameFacts AchievementTracker::Facts() const {
  GameFacts f;
  f.won = won;
  f.wonAt = wonAt;
  // The level and day the game began with, which a saved game carries.
  if (const GameScore* score = GameScore::main) {
    f.level = score->level;
    f.daily = !score->dailyDate.empty();
  }
  f.hadAtomic = hadAtomic;
  f.lostBattle = lostBattle;
  f.lowCrimeSeconds = lowCrimeSeconds;
  f.contentSeconds = contentSeconds;
  if (const Stability* society = Stability::main) f.plagueCured = sawPlague && society->isPlagueFinished;
  if (const Economy* economy = Economy::main) {
    f.policiesInForce = int32_t{economy->agricultureUnlocked} + int32_t{economy->industryUnlocked} +
                        int32_t{economy->techUnlocked};
    f.gold = economy->Gold();
  }
  for (const Ref<Slot>& seat : seats_) {
    if (!seat) continue;
    ++f.seats;
    if (seat->currentPolitician) ++f.seatsFilled;
  }
  return f;
}

bool AchievementTracker::Tried(const std::string& id) const {
  return std::find(earned.begin(), earned.end(), id) != earned.end();
}

void AchievementTracker::EarnWhatIsMet(bool players) {
  const GameFacts facts = Facts();
  std::string titles;
  for (const Achievement& a : Achievements::All()) {
    if (Tried(a.id) || !a.met(facts)) continue;
    earned.push_back(a.id);
    if (players && Achievements::Earn(a.id)) titles += (titles.empty() ? "" : ", ") + Localized(a.titleKey);
  }
  if (!titles.empty()) Notices::ShowText(Phrase::Fill("achievement_earned", {titles}));
}

}  // namespace tl
