/*
 * Turns the combat manager's odds against the selected rival into text for two labels. Update asks
 * for the odds once per frame, and only while at least one label is visible, then builds both
 * texts from that one result. The short label gets the chance line alone; the long one gets the
 * chance, the power line and the outcome lines. Outcomes are split into won and lost, and each
 * group is condensed into one line of lowest-to-highest changes.
 */
#include "screen/war_odds_panel.h"

#include <algorithm>

#include "military/combat_manager.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void WarOddsPanel::Describe(TypeBuilder<WarOddsPanel>& t) {
  t.ShowsOnly()
      .Field("chanceText", &WarOddsPanel::chanceText)
      .Field("outcomesText", &WarOddsPanel::outcomesText);
}

namespace {

// A label counts only if its object and all its parents are active, so a closed panel costs no
// odds calculation.
bool Shown(const Ref<Label>& label) {
  return label && label->gameObject()->activeInHierarchy();
}

// `text` with "{n}" replaced by `n`.
std::string WithNumber(std::string text, const std::string& n) {
  // Only the first marker is replaced, and 3 is the length of "{n}"; a text without the marker
  // comes back unchanged.
  const size_t at = text.find("{n}");
  if (at != std::string::npos) text.replace(at, 3, n);
  return text;
}

// Negative digits already carry their minus, so only a plus is added: 175 gives "+175". The test
// on the digits keeps a small gain that rounds to "0" from reading "+0".
std::string Signed(float amount) {
  const std::string digits = FormatF0(amount);
  return amount > 0 && digits != "0" ? "+" + digits : digits;
}

// "-175" or "-350 .. -175": the span of one change over the outcomes given.
template <class Get>
std::string Span(const std::vector<const BattleOutcome*>& outcomes, Get get) {
  // Needs at least one outcome, since front() on an empty list is undefined; Outcome returns early
  // for that case.
  float low = get(*outcomes.front()), high = low;
  for (const BattleOutcome* o : outcomes) {
    low = std::min(low, get(*o));
    high = std::max(high, get(*o));
  }
  // The rounded texts are compared, not the floats, so bounds that look the same on screen are
  // written once instead of as "+5 .. +5".
  return FormatF0(low) == FormatF0(high) ? Signed(low) : Signed(low) + " .. " + Signed(high);
}

// "-10%" or "-20% .. -10%", as the language writes a share.
std::string SharesSpan(const std::vector<const BattleOutcome*>& outcomes) {
  float low = static_cast<float>(outcomes.front()->stability), high = low;
  for (const BattleOutcome* o : outcomes) {
    low = std::min(low, static_cast<float>(o->stability));
    high = std::max(high, static_cast<float>(o->stability));
  }
  const std::string lowText = Phrase::SignedPercent(low), highText = Phrase::SignedPercent(high);
  return lowText == highText ? lowText : lowText + " .. " + highText;
}

std::string Outcome(const char* key, const std::vector<const BattleOutcome*>& outcomes) {
  if (outcomes.empty()) return "";
  // The three kinds are added per outcome before the span is taken: losing 2 tanks in one outcome
  // and 1 ship in another gives "-2 .. -1".
  auto units = [](const BattleOutcome& o) { return static_cast<float>(o.tank + o.ship + o.plane); };
  return Localized(key) + " " + Span(outcomes, [](const BattleOutcome& o) { return o.gold; }) + " " +
         Localized("log_gold") + ", " + Span(outcomes, [](const BattleOutcome& o) { return o.soldier; }) +
         " " + Localized("soldier") + ", " + Span(outcomes, units) + " " + Localized("odds_units") + ", " +
         Span(outcomes, [](const BattleOutcome& o) { return o.population; }) + " " + Localized("log_people") +
         ", " + SharesSpan(outcomes) + " " + Localized("log_stability");
}

}  // namespace

std::string WarOddsPanel::ChanceLine(const BattleOdds& odds) {
  const std::string count = FormatInt(odds.samples);
  return Localized("odds_chance") + " " + Phrase::Percent(odds.win * 100) + "   (" +
         WithNumber(Localized(odds.exact ? "odds_exact" : "odds_sampled"), count) + ")";
}

std::string WarOddsPanel::PowerLine(const BattleOdds& odds) {
  const std::string power = Phrase::Fill("odds_power", {FormatF0(odds.power), FormatF0(odds.enemyPower)});
  const std::string march = FormatF0(odds.marchSeconds), units = FormatInt(odds.rivalPurchases);
  // The sign of needed picks the phrase; zero or less takes the "odds_sure" wording, which is
  // still handed the same three figures.
  if (odds.needed > 0)
    return power + " " + Phrase::Fill("odds_needed", {FormatF0(odds.needed), march, units});
  return power + " " + Phrase::Fill("odds_sure", {FormatF0(odds.needed), march, units});
}

std::string WarOddsPanel::OutcomeLines(const BattleOdds& odds) {
  // These point into odds.outcomes, so they must not outlive the odds passed in.
  std::vector<const BattleOutcome*> won, lost;
  for (const BattleOutcome& o : odds.outcomes) (o.won ? won : lost).push_back(&o);
  const std::string ifWon = Outcome("odds_if_won", won), ifLost = Outcome("odds_if_lost", lost);
  // The line break goes in only when both lines exist, so a war with a single possible result
  // leaves no blank line.
  return ifWon + (ifWon.empty() || ifLost.empty() ? "" : "\n") + ifLost;
}

void WarOddsPanel::Update() {
  // Counted afresh every frame a panel shows them: a few battles' worth of
  // arithmetic, and the figures on screen can never lag the forces.
  if (!Shown(chanceText) && !Shown(outcomesText)) return;
  const std::optional<BattleOdds> odds =
      CombatManager::main ? CombatManager::main->OddsAgainstSelected() : std::nullopt;
  // Without odds both labels are cleared, so figures for an earlier rival do not linger.
  SetText(chanceText, odds ? ChanceLine(*odds) : "");
  SetText(outcomesText, odds ? ChanceLine(*odds) + "\n" + PowerLine(*odds) + "\n" + OutcomeLines(*odds) : "");
}

}  // namespace tl
