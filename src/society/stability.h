#pragma once
// The society model: stability, crime, doctors and soldier recruitment, the
// gold the three recruitment bars cost, the plague, the new party's revenge
// and the four ways the nation falls. It keeps what the society report shows;
// the screen writes it.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"

namespace tl {

class Economy;
class GameObject;
class Population;

/// The three recruitment levels the player sets on the society screen.
enum class Recruits : int32_t { Soldiers, Police, Doctors };

class Stability : public SingleInstance<Stability> {
  TL_COMPONENT(Stability)

 public:
  // Public values; events, politicians and battles write them directly.
  float stabilityPercentage = 30;  // percent; held in 0..100 by the frame step
  float crimePercentage = 30;      // percent; floored at 0, capped at 100 in the top band
  float soldierIncrease = 0;       // soldiers recruited per second
  float doctorCount = 15;          // fractional

  bool slowsForWarnings =
      false;                // the level slows a script's fast game too when an ending's countdown starts
  bool canGameEnd = false;  // a society ending has been shown; no other follows
  bool isFennickActive = false;
  bool isHarrowActive = false;
  bool isDravikActive = false;
  bool isUlvaneActive = false;  // Ulvane in office: collapse ends in his own way; the army grows too
  bool isPlagueStarted = false;
  bool isPlagueFinished = false;
  bool isNewPartyDeclined = false;   // the events' scheduler takes its revenge once the timer runs out
  float newPartyDeclinedTimer = 15;  // seconds from declining the new party to its revenge

  // Two rival territories an event may hand over to us.
  Ref<GameObject> territory1;
  Ref<GameObject> territory2;

  /// How far each recruitment bar is pulled, 0..1. Setting one recomputes the
  /// gold they cost, as moving the bar does; nothing else does.
  float Recruitment(Recruits which) const;
  void SetRecruitment(Recruits which, float level);
  /// A level the scene starts with: it recruits, but costs nothing until a bar moves.
  void PlaceRecruitment(Recruits which, float level);
  // The same, as declared operations for scene data, the console and forecasts.
  void RecruitSoldiers(float level) { SetRecruitment(Recruits::Soldiers, level); }
  void RecruitPolice(float level) { SetRecruitment(Recruits::Police, level); }
  void RecruitDoctors(float level) { SetRecruitment(Recruits::Doctors, level); }

  /// What the society report shows, taken at the moments of the frame step
  /// the report describes (the doctors before they change, stability before
  /// its cap...). A frame that ends the game in the step's first lines leaves
  /// the last report standing.
  struct Report {
    float stability = 30;  // after the recovery, before the cap at 100
    float gold = 0;
    float drain = 0;
    float doctors = 15;  // before this frame's doctors come and go
    float growth = 0;
    float crime = 30;
    bool fennick = false;  // Fennick serves: the doctors' label names him
    uint32_t serial = 0;   // counts the frame steps that wrote it; 0: none yet
  };
  const Report& report() const { return report_; }

  // The bands the model's rates and the report's words share.
  /// 0 below 20, 1 below 35, 2 below 70, 3 from 70.
  static int32_t HappinessBand(float stability);
  /// 0 below 30, 1 below 60, 2 below 90, 3 from 90.
  static int32_t CrimeBand(float crime);
  /// 0 below 300, 1 below 2000, 2 below 20000, 3 from 20000.
  static int32_t TreasuryBand(float gold);
  /// A growth so fast or so steep a fall that it unsettles people.
  static bool GrowthUnsettles(float rate) { return rate < -20 || rate > 60; }

  /// What is bringing a society ending nearer right now; the shared
  /// countdown runs while any of them holds.
  struct EndingThreats {
    bool bankrupt = false;         // the treasury is empty
    bool stabilityGone = false;    // stability at 0 or below
    bool crimeRampant = false;     // crime at 100 or above
    bool populationDying = false;  // growth at -50 or below
    bool Any() const { return bankrupt || stabilityGone || crimeRampant || populationDying; }
  };
  EndingThreats Threats() const;
  /// The threats in the player's words, joined: "Treasury empty, Crime out of control".
  static std::string ThreatWords(const EndingThreats& threats);
  /// Seconds left of the 40 the whole game shares before a society ending.
  float EndingTimeLeft() const { return gameWillEnd; }
  /// Gold per second the three recruitment bars cost.
  float RecruitmentCost() const { return _goldDecrease; }

  void Start() override;
  void Update() override;

 private:
  // The frame step, in the order it runs.
  void StabilityAndHappiness();
  void DecreasedGold();
  void EconomyDescription();
  void PopulationChangeDescription();
  void CrimeDescription();
  void IncreaseSoldier();
  void Plague();

  /// Recomputes the drain from the three bars; runs only when a bar moves.
  void GoldChangeByScroll();
  /// Runs the collapse and bankruptcy checks; false when the rest of the
  /// frame step must not run.
  bool CheckEndings(float dt);
  void ShowEnding(const std::string& key);
  /// Tells the player the moment the countdown to an ending starts to run.
  void WarnOfEnding(const EndingThreats& threats);
  /// Sets the three bars to 0 on an empty treasury, saying so when one was up.
  void StopRecruiting();

  float GrowthRate() const;
  void AddGrowthRate(float amount);

  float _goldDecrease = 0;       // gold per second drained by the bars
  float plagueTimer = 20;        // seconds without doctors before the plague
  float gameWillEnd = 40;        // seconds of collapse or bankruptcy left, over the whole game
  bool wasThreatened = false;    // an ending threatened last frame (the warning shows once per spell)
  float soldierRecruitment = 0;  // the bars' levels, 0..1
  float policeRecruitment = 0;
  float doctorRecruitment = 0;
  Report report_;

  Ref<Economy> economy;
  Ref<Population> population;
};

}  // namespace tl
