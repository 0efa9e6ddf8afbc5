#pragma once
// The console's reports on the game as a whole: its history, its decisions
// and the odds of a war, each as one line of JSON.

#include <nlohmann/json.hpp>
#include <string>

namespace tl {

class Engine;
class Snapshot;

class ConsoleReports {
 public:
  /// {"time": [...], "gold": [...], ..., "power": [...]}; throws ConsoleError without a history.
  static std::string History();
  /// The decision log as a JSON array of objects; throws ConsoleError without one.
  static std::string Decisions();
  /// {"win": P, "exact": true|false, "samples": N, "power": {"ours": X, "theirs": Y}, "needed": Z}
  /// for a war on the selected rival now; Z allows for what the rival can buy during the march.
  static std::string Odds();
  /// {"score": N, "parts": {...}} for the game: final once it has ended, else so far.
  static std::string Score();
  /// Every achievement and whether it is earned, as kept in the data folder.
  static std::string Achievements();
  /// {"time": [...], "gold": [...], ...}: the game in `engine` run `seconds` ahead on the side,
  /// in frames of `frameSeconds`, one sample a game second; the live game is not changed.
  static std::string Forecast(const Engine& engine, float seconds, float frameSeconds);
  /// The places ("/objects/PATH/Type/field", "/clock", "/random") where the declared fields, clock
  /// or dice of the game in `engine` differ from the saved game `saved`; empty when they are the same.
  static nlohmann::ordered_json Differences(const Engine& engine, const Snapshot& saved);
};

}  // namespace tl
