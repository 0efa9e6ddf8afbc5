#include "society/stability.h"

#include <cmath>
#include <stdexcept>

#include "economy/economy.h"
#include "economy/population.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "services/announcements.h"
#include "services/audio_manager.h"
#include "services/difficulty.h"
#include "services/notices.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

namespace {

void Show(const Ref<Label>& label, const std::string& text, Color color) {
  SetText(label, text);
  if (label) label->color = color;
}

void Tint(const Ref<Label>& label, Color color) {
  if (label) label->color = color;
}

float ValueOf(const Ref<Scrollbar>& bar) {
  return bar ? bar->value() : 0.f;
}

void Reset(const Ref<Scrollbar>& bar) {
  if (bar) bar->SetValue(0);
}

std::string KeyAt(const std::vector<std::string>& keys, int32_t index, const char* arrayName) {
  if (index < 0 || static_cast<size_t>(index) >= keys.size())
    throw std::out_of_range(std::string("Stability.") + arrayName + " has no text key at " +
                            std::to_string(index) + " (the scene gives " + std::to_string(keys.size()) + ")");
  return Localized(keys[static_cast<size_t>(index)]);
}

constexpr Color kRed = Color::Red();
constexpr Color kGreen = Color::Green();
constexpr Color kWhite = Color::White();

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
      .Field("firstColor", &Stability::firstColor)
      .Field("canGameEnd", &Stability::canGameEnd)
      .Field("isFennickActive", &Stability::isFennickActive)
      .Field("isHarrowActive", &Stability::isHarrowActive)
      .Field("isDravikActive", &Stability::isDravikActive)
      .Field("isUlvaneActive", &Stability::isUlvaneActive)
      .Field("isPlagueStarted", &Stability::isPlagueStarted)
      .Field("isPlagueFinished", &Stability::isPlagueFinished)
      .Field("isNewPartyDeclined", &Stability::isNewPartyDeclined)
      .Field("territory1", &Stability::territory1)
      .Field("territory2", &Stability::territory2)
      .Field("soldierRecruitmentBar", &Stability::soldierRecruitmentBar)
      .Field("policeRecruitmentBar", &Stability::policeRecruitmentBar)
      .Field("doctorRecruitmentBar", &Stability::doctorRecruitmentBar)
      .Field("peopleHappiness", &Stability::peopleHappiness)
      .Field("whatPeopleThink", &Stability::whatPeopleThink)
      .Field("crimeRate", &Stability::crimeRate)
      .Field("economySituation", &Stability::economySituation)
      .Field("populationChange", &Stability::populationChange)
      .Field("doctorText", &Stability::doctorText)
      .Field("goldDecreasing", &Stability::goldDecreasing)
      .Field("mainTabGoldText", &Stability::mainTabGoldText)
      .Field("peop", &Stability::happinessKeys)
      .Field("crim", &Stability::crimeKeys)
      .Field("econ", &Stability::treasuryKeys)
      .Field("thoughts", &Stability::thoughts)
      .Field("economy", &Stability::economy)
      .Field("population", &Stability::population)
      .Operation("GetPeop", &Stability::GetPeop)
      .Operation("GetCrim", &Stability::GetCrim)
      .Operation("GetEcon", &Stability::GetEcon)
      .Operation("GetThoughts", &Stability::GetThoughts);
}

void Stability::Start() {
  ReachMains(economy, population);
  if (mainTabGoldText) firstColor = mainTabGoldText->color;

  stabilityPercentage = 30;
  crimePercentage = 30;
  soldierIncrease = 0;
  doctorCount = 15;
  gameWillEnd = Difficulty::Current().endingSeconds;

  // The bars may outlive this manager; their listeners must not call into a removed one.
  std::weak_ptr<Component> self = weak_from_this();
  for (const Ref<Scrollbar>& bar : {soldierRecruitmentBar, policeRecruitmentBar, doctorRecruitmentBar}) {
    if (!bar) continue;
    bar->onValueChanged.Connect([self](const ValueList&) {
      if (auto alive = std::static_pointer_cast<Stability>(self.lock())) alive->GoldChangeByScroll();
    });
  }
}

void Stability::GoldChangeByScroll() {
  _goldDecrease = 45 * ValueOf(soldierRecruitmentBar) + 45 * ValueOf(policeRecruitmentBar) +
                  20 * ValueOf(doctorRecruitmentBar);
}

void Stability::Update() {
  const float dt = Time::deltaTime();
  if (!CheckEndings(dt)) return;

  if (isFennickActive && doctorRecruitmentBar) {
    doctorRecruitmentBar->SetValue(0);
    Image* picture = doctorRecruitmentBar->image.get();
    if (!picture) picture = doctorRecruitmentBar->gameObject()->GetComponent<Image>();
    if (picture) picture->color = kGreen;
  }

  StabilityAndHappiness();
  DecreasedGold();
  EconomyDescription();
  PopulationChangeDescription();
  CrimeDescription();
  IncreaseSoldier();
  Plague();
  // The drains above run after the floor at the top of the step; a share below
  // nothing would show as "-0%" (the collapse check reads 0 the same way).
  if (stabilityPercentage < 0) stabilityPercentage = 0;
}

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

bool Stability::CheckEndings(float dt) {
  const EndingThreats threats = Threats();
  WarnOfEnding(threats);
  const bool collapse = threats.stabilityGone || threats.crimeRampant || threats.populationDying;
  if (collapse && !canGameEnd) {
    gameWillEnd -= dt;
    if (gameWillEnd <= 0) {
      canGameEnd = true;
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
    StopRecruiting();
  }
  return true;
}

void Stability::WarnOfEnding(const EndingThreats& threats) {
  const bool threatened = threats.Any() && !canGameEnd;
  if (threatened && !wasThreatened)
    Notices::ShowText(Phrase::Fill("ending_warning", {ThreatWords(threats), FormatCeil(gameWillEnd)}));
  wasThreatened = threatened;
}

void Stability::StopRecruiting() {
  const bool recruiting = ValueOf(soldierRecruitmentBar) > 0 || ValueOf(policeRecruitmentBar) > 0 ||
                          ValueOf(doctorRecruitmentBar) > 0;
  Reset(soldierRecruitmentBar);
  Reset(policeRecruitmentBar);
  Reset(doctorRecruitmentBar);
  if (recruiting) Notices::Show("recruitment_stopped");
}

void Stability::ShowEnding(const std::string& key) {
  if (AudioManager::main) {
    AudioManager::main->Stop();
    AudioManager::main->Play("BattleLost");
  }
  Notices::Clear();  // the warnings that led here would only cover the ending's own words
  Announcements::gameLost.Raise(Localized(key));
}

void Stability::StabilityAndHappiness() {
  const float dt = Time::deltaTime();
  stabilityPercentage += 0.1f * dt;
  if (stabilityPercentage < 0) stabilityPercentage = 0;

  if (stabilityPercentage < 20) {
    AddGrowthRate(-0.05f * dt);
    SetText(whatPeopleThink, GetThoughts(0));
    Show(peopleHappiness, GetPeop(0), kRed);
  } else if (stabilityPercentage < 35) {
    SetText(whatPeopleThink, GetThoughts(1));
    Show(peopleHappiness, GetPeop(1), kRed);
  } else if (stabilityPercentage < 70) {
    SetText(whatPeopleThink, GetThoughts(2));
    Show(peopleHappiness, GetPeop(2), kWhite);
  } else {
    SetText(whatPeopleThink, GetThoughts(3));
    Show(peopleHappiness, GetPeop(3), kGreen);
    if (stabilityPercentage > 100) {
      stabilityPercentage = 100;
      SetText(whatPeopleThink, GetThoughts(4));
    }
  }
}

void Stability::DecreasedGold() {
  // A cost, so never green; at rest it reads a plain 0, not "-0".
  const std::string cost = Phrase::Signed(-_goldDecrease);
  Show(goldDecreasing, cost + Localized("gold_second"), cost == "0" ? kWhite : kRed);
  if (economy) economy->SetGold(economy->Gold() - _goldDecrease * Time::deltaTime());
}

void Stability::EconomyDescription() {
  if (!economy) return;
  const float dt = Time::deltaTime();
  const float gold = economy->Gold();
  if (gold < 2000) {
    stabilityPercentage -= 0.05f * dt;
    AddGrowthRate(-0.1f * dt);
  }

  if (gold < 300) {
    Show(economySituation, GetEcon(0), kRed);
    Tint(mainTabGoldText, kRed);
  } else if (gold < 2000) {
    Show(economySituation, GetEcon(0), kRed);
    Tint(mainTabGoldText, firstColor);
  } else if (gold < 20000) {
    Show(economySituation, GetEcon(1), kWhite);
    Tint(mainTabGoldText, firstColor);
  } else {
    Show(economySituation, GetEcon(2), kGreen);
    Tint(mainTabGoldText, kGreen);
  }
}

void Stability::PopulationChangeDescription() {
  const float dt = Time::deltaTime();
  if (isFennickActive)
    Show(doctorText, "Dr. Fennick", kGreen);
  else
    SetText(doctorText, Phrase::Count(std::lround(doctorCount), "units_doctor_one", "units_doctor_other"));

  doctorCount += ValueOf(doctorRecruitmentBar) * dt;
  doctorCount -= dt / 20;
  if (doctorCount <= 0) {
    doctorCount = 0;
    AddGrowthRate(-dt);
  } else {
    AddGrowthRate(0.1f * dt);
  }

  const float rate = GrowthRate();
  const bool extreme = rate < -20 || rate > 60;
  // The colour is the sign's; a rate so fast it unsettles people says so in words.
  const std::string signedRate = Phrase::Signed(rate);
  const Color color = signedRate == "0" ? kWhite : rate > 0 ? kGreen : kRed;
  Show(populationChange,
       !extreme   ? signedRate
       : rate > 0 ? Phrase::Fill("growth_too_fast", {signedRate})
                  : Phrase::Fill("growth_falling_fast", {signedRate}),
       color);
  if (extreme) stabilityPercentage -= 0.1f * dt;
}

void Stability::CrimeDescription() {
  const float dt = Time::deltaTime();
  crimePercentage += 0.2f * dt;
  crimePercentage -= ValueOf(policeRecruitmentBar) * dt;
  if (crimePercentage < 0) crimePercentage = 0;

  if (crimePercentage < 30) {
    stabilityPercentage += 0.2f * dt;
    Show(crimeRate, GetCrim(0), kGreen);
  } else if (crimePercentage < 60) {
    Show(crimeRate, GetCrim(1), kWhite);
  } else if (crimePercentage < 90) {
    stabilityPercentage -= 0.2f * dt;
    AddGrowthRate(-dt / 15);
    Show(crimeRate, GetCrim(2), kRed);
  } else {
    stabilityPercentage -= 0.5f * dt;
    AddGrowthRate(-0.25f * dt);
    if (crimePercentage > 100) crimePercentage = 100;
    Show(crimeRate, GetCrim(3), kRed);
  }
}

void Stability::IncreaseSoldier() {
  soldierIncrease = ValueOf(soldierRecruitmentBar) * 5;
}

void Stability::Plague() {
  if (isPlagueFinished) {
    isPlagueStarted = false;
    return;
  }
  const float dt = Time::deltaTime();
  if (isPlagueStarted) AddGrowthRate(-2 * dt);
  if (plagueTimer <= 0) isPlagueStarted = true;
  // The clock only runs while there are no doctors; it keeps its place when they come back.
  if (doctorCount <= 0 && !isPlagueStarted) plagueTimer -= dt;
}

std::string Stability::GetPeop(int32_t index) const {
  return KeyAt(happinessKeys, index, "peop");
}
std::string Stability::GetCrim(int32_t index) const {
  return KeyAt(crimeKeys, index, "crim");
}
std::string Stability::GetEcon(int32_t index) const {
  return KeyAt(treasuryKeys, index, "econ");
}
std::string Stability::GetThoughts(int32_t index) const {
  return KeyAt(thoughts, index, "thoughts");
}

float Stability::GrowthRate() const {
  return population ? population->populationGrowthRate : 0.f;
}

void Stability::AddGrowthRate(float amount) {
  if (population) population->populationGrowthRate += amount;
}

}  // namespace tl
