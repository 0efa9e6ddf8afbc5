/*
 * Moves stability, crime, doctors and population growth forward one step per Update and decides
 * when the nation has fallen. Recruitment levels are the player's side of it: SetRecruitment
 * stores a level and works out the gold drain anew. Update first judges the endings on the values
 * the last step left, then applies the effects in a fixed order, filling report_ as it goes. Gold
 * lives in the economy and the growth rate in the population; either may be missing, and its
 * effects are then skipped. Amounts are rates per second, scaled by the step's delta time.
 */
#include "society/stability.h"

#include <cmath>

#include "economy/economy.h"
#include "economy/population.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "services/announcements.h"
#include "services/audio_manager.h"
#include "services/difficulty.h"
#include "services/localized.h"
#include "services/notices.h"
#include "services/phrase.h"

namespace tl {

namespace {

// Returning a reference lets one mapping serve both reading and writing. Whatever is neither
// soldiers nor police lands on doctors.
float& LevelOf(Recruits which, float& soldiers, float& police, float& doctors) {
  switch (which) {
    case Recruits::Soldiers:
      return soldiers;
    case Recruits::Police:
      return police;
    default:
      return doctors;
  }
}

}  // namespace

void Stability::Describe(TypeBuilder<Stability>& t) {
  t.Singleton("main", &Stability::main)
      .Field("stabilityPercentage", &Stability::stabilityPercentage)
      .Field("crimePercentage", &Stability::crimePercentage)
      .Field("soldierIncrease", &Stability::soldierIncrease)
      .Field("doctorCount", &Stability::doctorCount)
      .Field("_goldDecrease", &Stability::_goldDecrease)
      .Field("plagueTimer", &Stability::plagueTimer)
      .Field("newPartyDeclinedTimer", &Stability::newPartyDeclinedTimer)
      .Field("gameWillEnd", &Stability::gameWillEnd)
      .Field("wasThreatened", &Stability::wasThreatened)
      .Field("canGameEnd", &Stability::canGameEnd)
      .Field("slowsForWarnings", &Stability::slowsForWarnings)
      .Field("isFennickActive", &Stability::isFennickActive)
      .Field("isHarrowActive", &Stability::isHarrowActive)
      .Field("isDravikActive", &Stability::isDravikActive)
      .Field("isUlvaneActive", &Stability::isUlvaneActive)
      .Field("isPlagueStarted", &Stability::isPlagueStarted)
      .Field("isPlagueFinished", &Stability::isPlagueFinished)
      .Field("isNewPartyDeclined", &Stability::isNewPartyDeclined)
      .Field("territory1", &Stability::territory1)
      .Field("territory2", &Stability::territory2)
      .Field("soldierRecruitment", &Stability::soldierRecruitment)
      .Field("policeRecruitment", &Stability::policeRecruitment)
      .Field("doctorRecruitment", &Stability::doctorRecruitment)
      .Field("economy", &Stability::economy)
      .Field("population", &Stability::population)
      .Operation("RecruitSoldiers", &Stability::RecruitSoldiers)
      .Operation("RecruitPolice", &Stability::RecruitPolice)
      .Operation("RecruitDoctors", &Stability::RecruitDoctors);
}

// These values replace whatever the fields held before, so a starting value given to them in scene
// data has no effect.
void Stability::Start() {
  ReachMains(economy, population);

  stabilityPercentage = 30;
  crimePercentage = 30;
  soldierIncrease = 0;
  doctorCount = 15;
  gameWillEnd = Difficulty::Current().endingSeconds;
  slowsForWarnings = Difficulty::Current().slowsForWarnings;
}

// LevelOf takes plain references, hence the cast; the level is only read and handed back as a
// copy.
float Stability::Recruitment(Recruits which) const {
  auto& self = const_cast<Stability&>(*this);
  return LevelOf(which, self.soldierRecruitment, self.policeRecruitment, self.doctorRecruitment);
}

// Stores the level without touching the gold drain, which stays at its old value until
// GoldChangeByScroll runs; SetRecruitment does both.
void Stability::PlaceRecruitment(Recruits which, float level) {
  // A bar reaches from nothing to all of it; anything else (not a number too) is read as its nearer end.
  if (!(level > 0)) level = 0;
  if (level > 1) level = 1;
  LevelOf(which, soldierRecruitment, policeRecruitment, doctorRecruitment) = level;
}

void Stability::SetRecruitment(Recruits which, float level) {
  PlaceRecruitment(which, level);
  GoldChangeByScroll();
}

void Stability::GoldChangeByScroll() {
  // Gold per second: all three at full cost 45 + 45 + 20 = 110, while soldiers at 0.5 and doctors
  // at 1 cost 22.5 + 20 = 42.5.
  _goldDecrease = 45 * soldierRecruitment + 45 * policeRecruitment + 20 * doctorRecruitment;
}

void Stability::Update() {
  const float dt = Time::deltaTime();
  // False comes back only on the step that shows the plague or ulvane ending, and the rest of that
  // step is then left out.
  if (!CheckEndings(dt)) return;

  // Repeated each step, so a level the player sets meanwhile does not last, and the doctors' share
  // of the drain goes with it.
  if (isFennickActive) SetRecruitment(Recruits::Doctors, 0);

  // The order matters: gold is drained before the treasury is judged, and the doctors' effect on
  // growth is added before growth is checked for unrest. Crime and plague change growth after that
  // check, so their share counts from the next step.
  StabilityAndHappiness();
  DecreasedGold();
  EconomyDescription();
  PopulationChangeDescription();
  CrimeDescription();
  IncreaseSoldier();
  Plague();
  ++report_.serial;
  // The drains above run after the floor at the top of the step; a share below
  // nothing would show as "-0%" (the collapse check reads 0 the same way).
  if (stabilityPercentage < 0) stabilityPercentage = 0;
}

// A limit belongs to the band above it: 19.9 is band 0, 20 is band 1 and 70 is band 3. The crime
// and treasury bands work the same way.
int32_t Stability::HappinessBand(float stability) {
  return stability < 20 ? 0 : stability < 35 ? 1 : stability < 70 ? 2 : 3;
}

int32_t Stability::CrimeBand(float crime) {
  return crime < 30 ? 0 : crime < 60 ? 1 : crime < 90 ? 2 : 3;
}

int32_t Stability::TreasuryBand(float gold) {
  return gold < 300 ? 0 : gold < 2000 ? 1 : gold < 20000 ? 2 : 3;
}

// A missing economy cannot be bankrupt, and a missing population reads as growth 0, so neither
// raises a threat.
Stability::EndingThreats Stability::Threats() const {
  EndingThreats threats;
  threats.bankrupt = economy && economy->Gold() <= 0;
  threats.stabilityGone = stabilityPercentage <= 0;
  threats.crimeRampant = crimePercentage >= 100;
  threats.populationDying = GrowthRate() <= -50;
  return threats;
}

std::string Stability::ThreatWords(const EndingThreats& threats) {
  std::string words;
  auto add = [&words](bool holds, const char* key) {
    if (holds) words += (words.empty() ? "" : ", ") + Localized(key);
  };
  add(threats.bankrupt, "threat_bankrupt");
  add(threats.stabilityGone, "threat_no_stability");
  add(threats.crimeRampant, "threat_crime");
  add(threats.populationDying, "threat_dying");
  return words;
}

// Collapse and bankruptcy share one countdown, which keeps its place when the threats pass, since
// nothing here refills it. With 10 seconds left and both holding, it is over in 5. canGameEnd
// turns true as an ending is shown and from then on blocks further countdowns, endings and
// warnings.
bool Stability::CheckEndings(float dt) {
  const EndingThreats threats = Threats();
  WarnOfEnding(threats);
  const bool collapse = threats.stabilityGone || threats.crimeRampant || threats.populationDying;
  if (collapse && !canGameEnd) {
    gameWillEnd -= dt;
    if (gameWillEnd <= 0) {
      canGameEnd = true;
      // When several collapses hold at once, a dying population picks the ending first, then
      // ulvane; the raid ending covers what remains.
      if (threats.populationDying) {
        ShowEnding("plague_ending");
        return false;
      }
      if (isUlvaneActive) {
        ShowEnding("ulvane_ending");
        return false;
      }
      ShowEnding("raid_ending");
    }
  }

  if (threats.bankrupt) {
    if (!canGameEnd) {
      // Shares the collapse countdown, so both at once run it down twice as fast.
      gameWillEnd -= dt;
      if (gameWillEnd <= 0) {
        canGameEnd = true;
        ShowEnding("suicide_ending");
      }
    }
    // Runs on each bankrupt step, so recruitment cannot be raised again while the treasury is
    // empty.
    StopRecruiting();
  }
  return true;
}

void Stability::WarnOfEnding(const EndingThreats& threats) {
  // Only the change from no threat to some threat warns. A second threat that joins while the
  // first still holds gives no new notice; once all have passed, the next one warns again.
  const bool threatened = threats.Any() && !canGameEnd;
  if (threatened && !wasThreatened) {
    Notices::ShowText(Phrase::Fill("ending_warning", {ThreatWords(threats), FormatCeil(gameWillEnd)}));
    // At 2x or 3x the countdown would be over before the warning is read. A
    // script keeps the speed it chose, except on a level that slows every game.
    if ((slowsForWarnings || !Time::scriptedSpeed()) && Time::timeScale() > 1) Time::SetTimeScale(1);
  }
  wasThreatened = threatened;
}

void Stability::StopRecruiting() {
  // This has to be read before the loop sets the levels to 0. On later bankrupt steps it is false,
  // so the notice is not repeated.
  const bool recruiting = soldierRecruitment > 0 || policeRecruitment > 0 || doctorRecruitment > 0;
  for (Recruits which : {Recruits::Soldiers, Recruits::Police, Recruits::Doctors}) SetRecruitment(which, 0);
  if (recruiting) Notices::Show("recruitment_stopped");
}

// Stop comes before Play, or it would cut off the defeat sound as well. The announcement goes
// last, so its listeners find the notices cleared and time already halted.
void Stability::ShowEnding(const std::string& key) {
  if (AudioManager::main) {
    AudioManager::main->Stop();
    AudioManager::main->Play("BattleLost");
  }
  Notices::Clear();    // the warnings that led here would only cover the ending's own words
  Time::StandStill();  // the end panel shows the nation as it fell
  Announcements::gameLost.Raise(Localized(key));
}

void Stability::StabilityAndHappiness() {
  const float dt = Time::deltaTime();
  stabilityPercentage += 0.1f * dt;
  if (stabilityPercentage < 0) stabilityPercentage = 0;
  report_.stability = stabilityPercentage;
  // Stability under 20 costs growth 0.05 a second, judged after this step's own gain of 0.1 a
  // second.
  if (HappinessBand(stabilityPercentage) == 0) AddGrowthRate(-0.05f * dt);
  if (stabilityPercentage > 100) stabilityPercentage = 100;
}

void Stability::DecreasedGold() {
  report_.drain = _goldDecrease;
  // This can take the treasury to zero or below; CheckEndings notices it at the start of the next
  // step.
  if (economy) economy->SetGold(economy->Gold() - _goldDecrease * Time::deltaTime());
}

void Stability::EconomyDescription() {
  if (!economy) return;
  const float dt = Time::deltaTime();
  const float gold = economy->Gold();
  report_.gold = gold;
  // Bands 0 and 1 together mean less than 2000 gold, and both cost the same.
  if (TreasuryBand(gold) <= 1) {
    stabilityPercentage -= 0.05f * dt;
    AddGrowthRate(-0.1f * dt);
  }
}

void Stability::PopulationChangeDescription() {
  const float dt = Time::deltaTime();
  report_.doctors = doctorCount;
  report_.fennick = isFennickActive;
  // One doctor leaves every 20 seconds, so a level of 0.05 just holds the number. With no
  // recruitment the first 15 doctors last 15 x 20 = 300 seconds.
  doctorCount += doctorRecruitment * dt;
  doctorCount -= dt / 20;
  if (doctorCount <= 0) {
    doctorCount = 0;
    // The growth rate itself is what changes, so the loss piles up: from 0, this alone reaches the
    // -50 that threatens an ending in 50 seconds.
    AddGrowthRate(-dt);
  } else {
    AddGrowthRate(0.1f * dt);
  }

  const float rate = GrowthRate();
  report_.growth = rate;
  if (GrowthUnsettles(rate)) stabilityPercentage -= 0.1f * dt;
}

void Stability::CrimeDescription() {
  const float dt = Time::deltaTime();
  // Police at 0.2 hold crime level; at 0.5 it falls by 0.3 a second. The band is chosen after this
  // change, so police count in the same step.
  crimePercentage += 0.2f * dt;
  crimePercentage -= policeRecruitment * dt;
  if (crimePercentage < 0) crimePercentage = 0;

  switch (CrimeBand(crimePercentage)) {
    case 0:
      stabilityPercentage += 0.2f * dt;
      break;
    case 1:
      break;
    case 2:
      stabilityPercentage -= 0.2f * dt;
      AddGrowthRate(-dt / 15);
      break;
    default:
      stabilityPercentage -= 0.5f * dt;
      AddGrowthRate(-0.25f * dt);
      // Capping at exactly 100 still meets the crime threat, which asks for 100 or more.
      if (crimePercentage > 100) crimePercentage = 100;
      break;
  }
  report_.crime = crimePercentage;
}

void Stability::IncreaseSoldier() {
  // Set afresh each step, not added up: a level of 0.5 gives 2.5 however long it holds.
  soldierIncrease = soldierRecruitment * 5;
}

// A finished plague overrides everything else and cannot start again while that flag is set. Once
// started, it goes on even if doctors return.
void Stability::Plague() {
  if (isPlagueFinished) {
    isPlagueStarted = false;
    return;
  }
  const float dt = Time::deltaTime();
  if (isPlagueStarted) AddGrowthRate(-2 * dt);
  // The timer is tested before it is lowered, so the step that uses it up does not start the
  // plague: the next step does, and growth begins to fall on the one after.
  if (plagueTimer <= 0) isPlagueStarted = true;
  // The clock only runs while there are no doctors; it keeps its place when they come back.
  if (doctorCount <= 0 && !isPlagueStarted) plagueTimer -= dt;
}

float Stability::GrowthRate() const {
  return population ? population->populationGrowthRate : 0.f;
}

void Stability::AddGrowthRate(float amount) {
  if (population) population->populationGrowthRate += amount;
}

}  // namespace tl
