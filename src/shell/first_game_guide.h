#pragma once
// The first game's guide: a strip under the head-up display that names one
// thing to do at a time (collect the chest, adopt Agriculture, set the police
// bar, appoint a politician, build a unit, attack a bordering land) and moves
// on as soon as the player has done it, in whatever order. It never blocks
// play, can be skipped, and is shown once: the stored setting remembers it.
// The pause panel brings it back. While it runs it also tells, once each,
// what ends a game the moment a figure heads that way (doctors leaving, crime
// rising, gold running out, anger growing), before the ending's countdown
// starts.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "screen/banner_place.h"

namespace tl {

class Label;
class Scrollbar;
class Slot;
class TaxManager;

class FirstGameGuide : public Component {
  TL_COMPONENT(FirstGameGuide)

 public:
  /// The stored setting that is 1 once the guide was finished or skipped.
  static constexpr const char* kDoneSetting = "guide_done";
  /// The goals in the order they are taught.
  enum Goal : int32_t {
    CollectChest,
    AdoptAgriculture,
    SetPolice,
    AppointPolitician,
    BuildUnit,
    Attack,
    kGoals
  };

  Ref<GameObject> card;               // the strip; shown while a step waits
  Ref<Label> stepText;                // what to do now
  Ref<Label> progressText;            // "2/6"
  std::vector<std::string> stepKeys;  // one text key per goal, in the goals' order
  // The same in a few words, for the narrow strip beside a tab's title (empty: the long ones).
  std::vector<std::string> shortStepKeys;
  Ref<TaxManager> taxManager;
  Ref<Scrollbar> policeBar;
  std::vector<Ref<Slot>> seats;
  std::vector<Ref<GameObject>> panels;  // the guide steps aside while one of these is open
  Ref<GameObject> skipButton;
  // Where the strip sits: on the map with its Skip button, and beside the title while one of
  // `screens` (the tabs, each full to its edges) is shown, as words only.
  Ref<GameObject> mapPlace;
  Ref<GameObject> tabPlace;
  // Where the step's words sit in the strip in each place: beside the Skip button on the map,
  // across the whole strip on a tab.
  Ref<GameObject> mapTextPlace;
  Ref<GameObject> tabTextPlace;
  std::vector<Ref<GameObject>> screens;
  int32_t step = 0;           // the goal shown; kGoals once every one is reached
  bool isActive = false;      // the guide is running
  int32_t endingsTaught = 0;  // one bit per ending already told in this game
  int32_t ending = -1;        // the ending told now, -1 for none
  float endingTimeLeft = 0;   // real seconds of play it stays unless answered first
  float endingSeconds = 20;

  /// Whether the player has reached `goal` already.
  bool GoalReached(int32_t goal) const;
  /// Hides the guide and remembers that it is done; bound to its Skip button.
  void Skip();
  /// Shows the guide again from the first goal not reached yet; bound to the pause panel.
  void Restart();

  void Start() override;
  void Update() override;

 private:
  void Finish();
  /// Tells an ending a figure heads for, once, until it is answered or has been shown long enough.
  void TeachEndings();
  void ShowStep();
  /// Moves the strip to its place on the map or on the tab that is shown; true on a tab.
  bool Place();

  // Where the strip was placed, and on what it rested: it is placed again only when that changed.
  ScreenLook look_;
  bool lookedOnTab_ = false;
  bool placedOnTab_ = false;
};

}  // namespace tl
