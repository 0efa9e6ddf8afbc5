#pragma once
// The society model: stability, crime, doctors and soldier recruitment, the
// gold the three recruitment bars cost, the plague, the new party's revenge
// and the four ways the nation falls. Also writes the society report.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"

namespace tl {

class Economy;
class GameObject;
class Label;
class Population;
class Scrollbar;

class Stability : public SingleInstance<Stability> {
  TL_COMPONENT(Stability)

 public:
  // Public values; events, politicians and battles write them directly.
  float stabilityPercentage = 30;  // percent; held in 0..100 by the frame step
  float crimePercentage = 30;      // percent; floored at 0, capped at 100 in the top band
  float soldierIncrease = 0;       // soldiers recruited per second
  float doctorCount = 15;          // fractional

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

  Ref<Scrollbar> soldierRecruitmentBar;  // value 0..1
  Ref<Scrollbar> policeRecruitmentBar;
  Ref<Scrollbar> doctorRecruitmentBar;

  // The society report and the main tab's gold label (only its colour is ours).
  Ref<Label> peopleHappiness;
  Ref<Label> whatPeopleThink;
  Ref<Label> crimeRate;
  Ref<Label> economySituation;
  Ref<Label> populationChange;
  Ref<Label> doctorText;
  Ref<Label> goldDecreasing;
  Ref<Label> mainTabGoldText;

  // Text keys of the report's words, by band.
  // Text keys of the society panel, declared "peop", "crim" and "econ".
  std::vector<std::string> happinessKeys;  // 4: how happy the people are
  std::vector<std::string> crimeKeys;      // 4: how bad crime is
  std::vector<std::string> treasuryKeys;   // 3: how the treasury stands
  std::vector<std::string> thoughts;       // 5: what the people think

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

  std::string GetPeop(int32_t index) const;
  std::string GetCrim(int32_t index) const;
  std::string GetEcon(int32_t index) const;
  std::string GetThoughts(int32_t index) const;

  float GrowthRate() const;
  void AddGrowthRate(float amount);

  float _goldDecrease = 0;     // gold per second drained by the bars
  float plagueTimer = 20;      // seconds without doctors before the plague
  float gameWillEnd = 40;      // seconds of collapse or bankruptcy left, over the whole game
  Color firstColor;            // mainTabGoldText's colour at scene start
  bool wasThreatened = false;  // an ending threatened last frame (the warning shows once per spell)

  Ref<Economy> economy;
  Ref<Population> population;
};

}  // namespace tl
