/*
 * Builds the console's whole-game reports by joining pieces of JSON text, with floats written by
 * ConsoleValues so they match other console output. The reports that need a game scene first test
 * a `main` pointer and throw ConsoleError when it is null, before any text is built. Forecast runs
 * a look-ahead from the engine it is given, while Differences cuts two state documents to one
 * shape with a shared helper and returns JSON, not text. Nothing is kept between calls.
 */
#include "app/console_reports.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/console_values.h"
#include "economy/economy.h"
#include "lookahead/forecast.h"
#include "lookahead/game_history.h"
#include "military/combat_manager.h"
#include "military/game_score.h"
#include "runtime/engine.h"
#include "runtime/random.h"
#include "runtime/snapshot.h"
#include "runtime/value_traits.h"
#include "services/achievements.h"
#include "services/decision_log.h"

namespace tl {

namespace {

// An empty vector gives "[]". The separator goes before each element but the first, so {1, 2.5}
// gives "[1, 2.5]".
std::string Numbers(const std::vector<float>& values) {
  std::string text = "[";
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + ConsoleValues::Number(values[i]);
  return text + "]";
}

using NamedSeries = std::vector<std::pair<const char*, const std::vector<float>*>>;

// The series are borrowed pointers, so the vectors must outlive the call and none may be null. A
// length over 1 means an entry already follows the opening brace and a comma is due.
std::string SeriesJson(const NamedSeries& series) {
  std::string text = "{";
  for (const auto& [name, values] : series)
    text += (text.size() > 1 ? ", " : "") + ConsoleValues::Quote(name) + ": " + Numbers(*values);
  return text + "}";
}

}  // namespace

std::string ConsoleReports::History() {
  const GameHistory* history = GameHistory::main;
  if (!history) throw ConsoleError("no game history in this scene (GameHistory.main is none)");
  return SeriesJson({{"time", &history->time},
                     {"gold", &history->gold},
                     {"population", &history->population},
                     {"stability", &history->stability},
                     {"crime", &history->crime},
                     {"power", &history->power}});
}

std::string ConsoleReports::Forecast(const Engine& engine, float seconds, float frameSeconds) {
  if (!Economy::main) throw ConsoleError("forecast needs a game scene (Economy.main is none)");
  // `tl::` is needed: inside this method the bare name Forecast means the method itself.
  tl::Forecast ahead(engine, seconds, frameSeconds);
  ahead.Finish();
  // Tested after Finish and before the series is read, so a failed run gives its message instead
  // of a partial report.
  if (!ahead.error().empty()) throw ConsoleError("forecast: " + ahead.error());
  const ForecastSeries& s = ahead.series();
  return SeriesJson({{"time", &s.time},
                     {"gold", &s.gold},
                     {"population", &s.population},
                     {"stability", &s.stability},
                     {"crime", &s.crime}});
}

std::string ConsoleReports::Decisions() {
  const DecisionLog* log = DecisionLog::main;
  if (!log) throw ConsoleError("no decision log in this scene (DecisionLog.main is none)");
  // Print writes the list as an array and each decision as an object keyed by its declared field
  // names.
  return ConsoleValues::Print(Traits<std::vector<Decision>>::ToValue(log->decisions));
}

std::string ConsoleReports::Odds() {
  const CombatManager* war = CombatManager::main;
  if (!war) throw ConsoleError("no war in this scene (CombatManager.main is none)");
  const std::optional<BattleOdds> odds = war->OddsAgainstSelected();
  // One empty result stands for either cause, so the message has to name both.
  if (!odds) throw ConsoleError("no rival territory is selected, or the forces to fight it are missing");
  return "{\"win\": " + ConsoleValues::Number(odds->win) +
         ", \"exact\": " + (odds->exact ? "true" : "false") +
         ", \"samples\": " + std::to_string(odds->samples) +
         ", \"power\": {\"ours\": " + ConsoleValues::Number(odds->power) +
         ", \"theirs\": " + ConsoleValues::Number(odds->enemyPower) +
         "}, \"needed\": " + ConsoleValues::Number(odds->needed) + "}";
}

std::string ConsoleReports::Score() {
  const GameScore* score = GameScore::main;
  if (!score) throw ConsoleError("no game in this scene (GameScore.main is none)");
  // Taken once, so the total and the parts come from the same reading of the game.
  const ScoreParts parts = score->Parts();
  // The names passed in are fixed plain words, so they are quoted without escaping.
  auto part = [](const char* name, int32_t points) {
    return "\"" + std::string(name) + "\": " + std::to_string(points);
  };
  return "{\"score\": " + std::to_string(parts.Total()) + ", \"parts\": {" + part("victory", parts.victory) +
         ", " + part("time", parts.time) + ", " + part("lands", parts.lands) + ", " +
         part("stability", parts.stability) + ", " + part("treasury", parts.treasury) + ", " +
         part("difficulty", parts.difficulty) + "}}";
}

namespace {

/// What two games compare: every declared field of every object's components, the clock and the dice.
nlohmann::ordered_json GameFields(const nlohmann::ordered_json& state) {
  // The keys chosen here become the first step of the places Differences returns, such as
  // "/clock".
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // The document must hold "clock" and "random" under "state": a lookup in a const json cannot add
  // a missing key.
  fields["clock"] = state["state"]["clock"];
  const nlohmann::ordered_json& random = state["state"]["random"];
  // The same dice, whichever form the file wrote them in.
  fields["random"] =
      random.is_string() ? nlohmann::ordered_json(Random::AsWritten(random.get<std::string>())) : random;
  // Objects without a "components" entry are left out, so they never show up as a difference. With
  // none that qualify, "objects" is absent altogether.
  for (const auto& [path, object] : state["objects"].items())
    if (object.is_object() && object.contains("components")) fields["objects"][path] = object["components"];
  return fields;
}

}  // namespace

nlohmann::ordered_json ConsoleReports::Differences(const Engine& engine, const Snapshot& saved) {
  // Must come first, since GameFields relies on the layout of a state document.
  if (!saved.isState()) throw ConsoleError("the saved game is not of a version that keeps the game's state");
  // A game taken up from a file writes that file's state again value for value,
  // so the file itself is what the game is compared with.
  const nlohmann::ordered_json theirs = GameFields(saved.document());
  // The snapshot is a temporary; GameFields returns its own copy, so nothing refers to it
  // afterwards.
  const nlohmann::ordered_json ours = GameFields(Snapshot::TakeStateAlone(engine).document());
  nlohmann::ordered_json places = nlohmann::ordered_json::array();
  // diff gives a JSON Patch that turns `theirs` into `ours`; only the places are kept, not the
  // values. A slash inside a key is escaped there, so the object key "A/B" reads "/objects/A~1B".
  for (const auto& change : nlohmann::ordered_json::diff(theirs, ours)) places.push_back(change["path"]);
  return places;
}

std::string ConsoleReports::Achievements() {
  // Read once before the loop. The list follows the order of All(), and an earned id that All()
  // lacks is not reported.
  const std::set<std::string> earned = tl::Achievements::Earned();
  std::string list;
  for (const Achievement& a : tl::Achievements::All())
    list += std::string(list.empty() ? "" : ", ") + "{\"id\": " + ConsoleValues::Quote(a.id) +
            ", \"earned\": " + (earned.count(a.id) ? "true" : "false") + "}";
  return "[" + list + "]";
}

}  // namespace tl
