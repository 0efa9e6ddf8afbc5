/*
 * Logs decisions together with the difference they made to the nation's figures. Before stores the
 * figures and the frame number, Note builds the entry, and Add subtracts the stored figures from
 * fresh ones. The caller has to call Before, apply the decision and then call Note, all within one
 * frame; otherwise the five changes stay zero. Without a log in `main`, Before and Note do
 * nothing.
 */
#include "services/decision_log.h"

#include "runtime/engine.h"
#include "runtime/time.h"

namespace tl {

void Decision::Describe(TypeBuilder<Decision>& t) {
  t.Field("time", &Decision::time)
      .Field("kind", &Decision::kind)
      .Field("subject", &Decision::subject)
      .Field("choice", &Decision::choice)
      .Field("value", &Decision::value)
      .Field("gold", &Decision::gold)
      .Field("population", &Decision::population)
      .Field("stability", &Decision::stability)
      .Field("crime", &Decision::crime)
      .Field("power", &Decision::power);
}

void DecisionLog::Describe(TypeBuilder<DecisionLog>& t) {
  t.Singleton("main", &DecisionLog::main)
      .Field("decisions", &DecisionLog::decisions)
      .Field("maxDecisions", &DecisionLog::maxDecisions)
      .Field("keptSnapshots", &DecisionLog::keptSnapshots)
      .Operation("TakeBack", &DecisionLog::TakeBack);
}

void DecisionLog::TakeBack() {
  scene().engine().RequestTakeBack();
}

void DecisionLog::Before(bool canTakeBack) {
  if (main) main->MarkBefore(canTakeBack);
}

void DecisionLog::Note(DecisionKind kind, const std::string& subject, DecisionChoice choice, float value) {
  if (!main) return;
  Decision decision;
  decision.time = Time::time();
  decision.kind = kind;
  decision.subject = subject;
  decision.choice = choice;
  decision.value = value;
  main->Add(std::move(decision));
}

void DecisionLog::MarkBefore(bool canTakeBack) {
  // Zero or less turns snapshots off; the test also keeps a negative count from becoming a huge
  // size_t in the cast.
  if (canTakeBack && keptSnapshots > 0) scene().engine().KeepSnapshot(static_cast<size_t>(keptSnapshots));
  // Calling an empty std::function throws, so without a reader no figures are taken and the next
  // entry is logged with zero changes.
  haveBefore_ = static_cast<bool>(readFigures);
  if (haveBefore_) before_ = readFigures();
  beforeFrame_ = Time::frameCount();
}

void DecisionLog::Add(Decision decision) {
  // Only a Before of this same moment says what the decision changed; an
  // older one was followed by frames that changed things on their own.
  if (haveBefore_ && readFigures && beforeFrame_ == Time::frameCount()) {
    // Changes are after minus before: gold going from 120 to 90 is logged as -30.
    const NationFigures after = readFigures();
    decision.gold = after.gold - before_.gold;
    decision.population = after.population - before_.population;
    decision.stability = after.stability - before_.stability;
    decision.crime = after.crime - before_.crime;
    decision.power = after.power - before_.power;
  }
  // One Before serves one Note. A second Note in the same frame would otherwise count the same
  // change again.
  haveBefore_ = false;
  decisions.push_back(std::move(decision));
  // With a limit of 500, the 501st entry pushes out the first. Zero or less means no limit, and
  // the sign is tested before the cast for that reason.
  if (maxDecisions > 0 && decisions.size() > static_cast<size_t>(maxDecisions))
    decisions.erase(decisions.begin(), decisions.end() - maxDecisions);
}

}  // namespace tl
