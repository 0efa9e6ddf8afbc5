/*
 * Writes the decision log into a fixed set of label rows, newest decision first. Enabled and
 * Scroll set first_, the distance of the top row from the newest decision, and both end in
 * Refresh, which limits that offset to the log's present length and fills the rows. Line builds
 * the text of one row from the helpers above it, which turn kinds, choices and changes into the
 * player's language.
 */
#include "screen/decision_log_panel.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/slider.h"
#include "services/decision_log.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void DecisionLogPanel::Describe(TypeBuilder<DecisionLogPanel>& t) {
  t.Field("lines", &DecisionLogPanel::lines)
      .Field("scrollBar", &DecisionLogPanel::scrollBar)
      .Field("emptyText", &DecisionLogPanel::emptyText)
      .Field("takeBackButton", &DecisionLogPanel::takeBackButton)
      .Operation("Scroll", &DecisionLogPanel::Scroll)
      .Operation("Refresh", &DecisionLogPanel::Refresh);
}

namespace {

// The return after the switch serves a value outside the listed kinds, so the caller is never
// handed a null key.
const char* KindKey(DecisionKind kind) {
  switch (kind) {
    case DecisionKind::Policy:
      return "log_policy";
    case DecisionKind::Bar:
      return "log_bar";
    case DecisionKind::Politician:
      return "log_politician";
    case DecisionKind::Event:
      return "log_event";
    case DecisionKind::Trade:
      return "log_trade";
    case DecisionKind::War:
      return "log_war";
    case DecisionKind::Battle:
      return "log_battle";
    case DecisionKind::attacked:
      return "log_attacked";
  }
  return "log_event";
}

// Null means there is no choice to name, and Line then leaves out the brackets.
const char* ChoiceKey(DecisionChoice choice) {
  switch (choice) {
    case DecisionChoice::Accepted:
      return "log_accepted";
    case DecisionChoice::Declined:
      return "log_declined";
    case DecisionChoice::Won:
      return "log_won";
    case DecisionChoice::Lost:
      return "log_lost";
    case DecisionChoice::None:
      break;
  }
  return nullptr;
}

// The subject as the player knows it: a text key for what the game names,
// a territory's own name as it stands.
std::string Subject(const Decision& decision) {
  switch (decision.kind) {
    case DecisionKind::Trade:
    case DecisionKind::War:
    case DecisionKind::Battle:
    case DecisionKind::attacked:
      return decision.subject;
    case DecisionKind::Event:
      return Phrase::FillOr("log_event_choice", "{0}", {Localized(decision.subject)});
    default:
      return Localized(decision.subject);
  }
}

// A signed whole number, "+500" or "-20"; nothing for a change that rounds to 0.
std::string Change(float amount, const std::string& unit) {
  // The test is made on the rounded digits, not the amount: 0.4 formats as zero and is dropped. A
  // negative number brings its own minus, so only the plus is added here.
  const std::string digits = FormatF0(amount);
  if (digits == "0" || digits == "-0") return "";
  return (amount > 0 ? "+" : "") + digits + unit;
}

// A signed share as the language writes it, "+10% stability" or "+%10 istikrar".
std::string ChangeOfShare(float percent, const std::string& what) {
  // Change is called only to learn whether the share rounds to zero; the text itself comes from
  // SignedPercent, which knows where the language puts the sign.
  if (Change(percent, "").empty()) return "";
  return Phrase::SignedPercent(percent) + " " + what;
}

// Joins the changes in a fixed order and skips the empty ones, so a decision that changed only
// gold and crime gets a single comma. The result is empty when nothing changed.
std::string Effects(const Decision& decision) {
  std::string text;
  auto add = [&text](const std::string& part) {
    if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
  };
  add(Change(decision.gold, " " + Localized("log_gold")));
  add(Change(decision.population, " " + Localized("log_people")));
  add(ChangeOfShare(decision.stability, Localized("log_stability")));
  add(ChangeOfShare(decision.crime, Localized("log_crime")));
  add(Change(decision.power, " " + Localized("log_power")));
  return text;
}

}  // namespace

std::string DecisionLogPanel::Line(const Decision& decision) {
  std::string line =
      FormatClock(decision.time) + "   " + Localized(KindKey(decision.kind)) + ": " + Subject(decision);
  // A bar's value is kept as a fraction, so 0.25 is written as 25 percent.
  if (decision.kind == DecisionKind::Bar) line += " " + Phrase::Percent(decision.value * 100);
  // An event's choice is named by the words on the button pressed, never by
  // "accepted" or "declined", which the player did not read anywhere.
  if (decision.kind != DecisionKind::Event)
    if (const char* choice = ChoiceKey(decision.choice)) line += " (" + Localized(choice) + ")";
  const std::string effects = Effects(decision);
  if (!effects.empty()) line += "   " + effects;
  return line;
}

void DecisionLogPanel::Enabled() {
  // Each opening starts at the newest decision. Refresh is called outright, so the rows are
  // written even when there is no scroll bar.
  first_ = 0;
  if (Scrollbar* bar = scrollBar.get()) bar->SetValue(0);
  Refresh();
}

void DecisionLogPanel::Scroll(float value) {
  const size_t count = DecisionLog::main ? DecisionLog::main->decisions.size() : 0;
  // The sizes are unsigned, so the comparison comes first: subtracting with fewer decisions than
  // rows would wrap to a huge number.
  const size_t hidden = count > lines.size() ? count - lines.size() : 0;
  // With 25 decisions and 10 rows, 15 are hidden; a value of 0.5 gives 7.5, which rounds to 8, so
  // the top row shows the ninth newest.
  first_ = static_cast<size_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(hidden)));
  Refresh();
}

void DecisionLogPanel::Refresh() {
  // A static empty list gives the reference below something that outlives this call when there is
  // no log.
  static const std::vector<Decision> kNone;
  const std::vector<Decision>& decisions = DecisionLog::main ? DecisionLog::main->decisions : kNone;
  if (GameObject* empty = emptyText ? emptyText->gameObject() : nullptr) empty->SetActive(decisions.empty());
  const size_t hidden = decisions.size() > lines.size() ? decisions.size() - lines.size() : 0;
  // The log may be shorter than when first_ was set, so the offset is pulled back to keep the rows
  // filled as far as the log allows.
  first_ = std::min(first_, hidden);
  if (Scrollbar* bar = scrollBar.get()) bar->gameObject()->SetActive(hidden > 0);
  if (Button* button = takeBackButton.get()) button->interactable = scene().engine().keptSnapshots() > 0;
  for (size_t row = 0; row < lines.size(); ++row) {
    // The newest decision is last in the log, hence the index counted back from the end: with 25
    // decisions and first_ at 8, the top row reads index 16. Rows past the oldest are emptied, so
    // no earlier text stays in them.
    const size_t fromNewest = first_ + row;
    SetText(lines[row],
            fromNewest < decisions.size() ? Line(decisions[decisions.size() - 1 - fromNewest]) : "");
  }
}

}  // namespace tl
