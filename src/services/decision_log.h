#pragma once
// The player's decisions in the order they were taken, each with the game
// time and what it changed at once. The log is declared state, so it is
// saved with the game; the pause panel shows it and a decision can be taken
// back through the snapshot kept just before it.

#include <functional>
#include <string>
#include <vector>

#include "runtime/single_instance.h"
#include "runtime/type_info.h"

namespace tl {

/// The nation's headline figures, read just before and just after a decision.
struct NationFigures {
  float gold = 0;
  float population = 0;
  float stability = 0;  // percent
  float crime = 0;      // percent
  float power = 0;
};

/// What a decision was about. `attacked` (a rival's march on our land, fought
/// on its arrival) is written as outside scripts read it, in lower case.
TL_ENUM(DecisionKind, Policy, Bar, Politician, Event, Trade, War, Battle, attacked)
/// How it went, where there is a choice or an outcome.
TL_ENUM(DecisionChoice, None, Accepted, Declined, Won, Lost)

/// One decision as the log keeps it; the figures are changes it made at once.
struct Decision {
  TL_TYPE(Decision)

 public:
  float time = 0;  // game seconds since the game began
  DecisionKind kind = DecisionKind::Policy;
  std::string subject;  // a text key (policy, bar, politician, event choice) or a territory's name
  DecisionChoice choice = DecisionChoice::None;
  float value = 0;  // a bar's new share, 0..1
  float gold = 0;
  float population = 0;
  float stability = 0;
  float crime = 0;
  float power = 0;
};

class DecisionLog : public SingleInstance<DecisionLog> {
  TL_COMPONENT(DecisionLog)

 public:
  std::vector<Decision> decisions;  // oldest first
  int32_t maxDecisions = 500;       // the oldest go first beyond this
  int32_t keptSnapshots = 8;        // decisions that can be taken back, newest first

  /// Reads the nation's figures; set by whoever knows the managers (the history).
  std::function<NationFigures()> readFigures;

  /// Marks the moment before a decision on the scene's log, if there is one,
  /// so the next Note can say what it changed. A player's decision can be
  /// taken back to here; an outcome the game decides (a battle) cannot.
  /// A decision refused after this leaves no entry.
  static void Before(bool canTakeBack = true);
  /// Adds a decision to the scene's log, if there is one; its changes are
  /// measured from the last Before of the same moment (none otherwise).
  static void Note(DecisionKind kind, const std::string& subject,
                   DecisionChoice choice = DecisionChoice::None, float value = 0);

  /// Button handler: returns the game to just before the last decision that
  /// can be taken back, at the start of the next frame.
  void TakeBack();

 private:
  void MarkBefore(bool canTakeBack);
  void Add(Decision decision);

  NationFigures before_;
  bool haveBefore_ = false;
  uint64_t beforeFrame_ = 0;  // the frame count at Before: a later Note measures nothing from it
};

}  // namespace tl
