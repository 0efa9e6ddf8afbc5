#include "app/console_reports.h"

#include <utility>
#include <vector>

#include "app/console_values.h"
#include "military/combat_manager.h"
#include "runtime/value_traits.h"
#include "screen/game_history.h"
#include "services/decision_log.h"

namespace tl {

namespace {

std::string Numbers(const std::vector<float>& values) {
  std::string text = "[";
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + ConsoleValues::Number(values[i]);
  return text + "]";
}

}  // namespace

std::string ConsoleReports::History() {
  const GameHistory* history = GameHistory::main;
  if (!history) throw ConsoleError("no game history in this scene (GameHistory.main is none)");
  const std::pair<const char*, const std::vector<float>*> series[] = {
      {"time", &history->time},           {"gold", &history->gold},   {"population", &history->population},
      {"stability", &history->stability}, {"crime", &history->crime}, {"power", &history->power},
  };
  std::string text = "{";
  for (const auto& [name, values] : series)
    text += (text.size() > 1 ? ", " : "") + ConsoleValues::Quote(name) + ": " + Numbers(*values);
  return text + "}";
}

std::string ConsoleReports::Decisions() {
  const DecisionLog* log = DecisionLog::main;
  if (!log) throw ConsoleError("no decision log in this scene (DecisionLog.main is none)");
  return ConsoleValues::Print(Traits<std::vector<Decision>>::ToValue(log->decisions));
}

std::string ConsoleReports::Odds() {
  const CombatManager* war = CombatManager::main;
  if (!war) throw ConsoleError("no war in this scene (CombatManager.main is none)");
  const std::optional<BattleOdds> odds = war->OddsAgainstSelected();
  if (!odds) throw ConsoleError("no rival territory is selected, or the forces to fight it are missing");
  return "{\"win\": " + ConsoleValues::Number(odds->win) +
         ", \"exact\": " + (odds->exact ? "true" : "false") +
         ", \"samples\": " + std::to_string(odds->samples) + "}";
}

}  // namespace tl
