/*
 * Holds the achievement table and keeps the earned ids in a JSON file. Nothing is cached: Earned
 * and Earn each load the file anew, so the file is the only shared state. Load sorts the ids into
 * those the table knows and those it does not, and decides whether the file may be written. Earn
 * adds one id and rewrites the whole list, carrying the unknown ids along. The conditions in the
 * table are plain tests on GameFacts and are not run here; Earn takes the caller's word that an id
 * was met.
 */
#include "services/achievements.h"

#include <nlohmann/json.hpp>

#include "runtime/log.h"
#include "services/kept_file.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;

constexpr int32_t kVersion = 1;
// Tested with >=, so a streak of exactly 600 seconds is enough.
constexpr float kTenMinutes = 600;
// Tested with <, so a victory at exactly 900 seconds does not count.
constexpr float kSwiftWin = 900;  // a victory before 15:00 of game time
constexpr float kFullTreasury = 20000;

// Each one teaches something about the game: the goal, the levels, the
// society's dangers and cures, and that war needs neither atoms nor luck.
const std::vector<Achievement> kTable = {
    {"first_victory", "achievement_first_victory", "achievement_first_victory_how",
     [](const GameFacts& f) { return f.won; }},
    {"swift_victory", "achievement_swift_victory", "achievement_swift_victory_how",
     [](const GameFacts& f) { return f.won && f.wonAt < kSwiftWin; }},
    {"hard_victory", "achievement_hard_victory", "achievement_hard_victory_how",
     [](const GameFacts& f) { return f.won && f.level == "hard"; }},
    {"no_atomic_victory", "achievement_no_atomic_victory", "achievement_no_atomic_victory_how",
     [](const GameFacts& f) { return f.won && !f.hadAtomic; }},
    {"unbeaten_victory", "achievement_unbeaten_victory", "achievement_unbeaten_victory_how",
     [](const GameFacts& f) { return f.won && !f.lostBattle; }},
    {"daily_victory", "achievement_daily_victory", "achievement_daily_victory_how",
     [](const GameFacts& f) { return f.won && f.daily; }},
    {"plague_cured", "achievement_plague_cured", "achievement_plague_cured_how",
     [](const GameFacts& f) { return f.plagueCured; }},
    {"low_crime", "achievement_low_crime", "achievement_low_crime_how",
     [](const GameFacts& f) { return f.lowCrimeSeconds >= kTenMinutes; }},
    {"content_people", "achievement_content_people", "achievement_content_people_how",
     [](const GameFacts& f) { return f.contentSeconds >= kTenMinutes; }},
    {"every_policy", "achievement_every_policy", "achievement_every_policy_how",
     [](const GameFacts& f) { return f.policiesInForce >= 3; }},
    {"full_cabinet", "achievement_full_cabinet", "achievement_full_cabinet_how",
     [](const GameFacts& f) { return f.seats > 0 && f.seatsFilled >= f.seats; }},
    {"full_treasury", "achievement_full_treasury", "achievement_full_treasury_how",
     [](const GameFacts& f) { return f.gold >= kFullTreasury; }},
};

struct Document {
  std::set<std::string> earned;
  Json others = Json::array();  // ids this version does not know: a newer version's, kept as they are
  bool writable = true;         // false for a newer version's file, which we must not lose
};

// The ids are compared as text, so renaming one in the table turns the id in existing files into
// an unknown one, and the player no longer has it as earned.
bool Known(const std::string& id) {
  for (const Achievement& a : kTable)
    if (id == a.id) return true;
  return false;
}

Document Load() {
  Document doc;
  std::optional<Json> read = KeptFile::ReadJson(Achievements::kFileName);
  // With nothing read, the document stays empty and writable, so the next Earn starts a new file.
  if (!read) return doc;
  const Json& parsed = *read;
  const auto earned = parsed.is_object() ? parsed.find("earned") : parsed.end();
  // The order of the tests matters: the iterator is dereferenced only once it is known to point at
  // an entry.
  if (!parsed.is_object() || earned == parsed.end() || !earned->is_array()) {
    KeptFile::SetAside(Achievements::kFileName, "not an achievements file");
    return doc;
  }
  // A missing or non-integer version is taken as one we may write. With kVersion at 1, a file
  // marked 2 is still read but becomes read-only.
  const auto version = parsed.find("version");
  if (version != parsed.end() && version->is_number_integer() && version->get<int64_t>() > kVersion)
    doc.writable = false;
  for (const Json& id : *earned) {
    // An entry that is not a string is skipped, and so is gone after the next write.
    if (!id.is_string()) continue;
    if (Known(id.get<std::string>()))
      doc.earned.insert(id.get<std::string>());
    else
      doc.others.push_back(id);
  }
  return doc;
}

}  // namespace

const std::vector<Achievement>& Achievements::All() {
  return kTable;
}

std::set<std::string> Achievements::Earned() {
  return Load().earned;
}

bool Achievements::Earn(const std::string& id) {
  Document doc = Load();
  // The set's insert reports whether the id was new; a repeat ends here without touching the file.
  if (!doc.earned.insert(id).second) return false;
  if (!doc.writable) {
    Log::Info("achievements: the file is from a newer version; " + id + " is not kept");
    // Nothing was stored, so a later call with the same id finds it missing and returns true
    // again.
    return true;
  }
  Json list = Json::array();
  // Going through the table rather than the set writes the ids in menu order instead of
  // alphabetically. An id outside the table is not written by this loop.
  for (const Achievement& a : kTable)
    if (doc.earned.count(a.id)) list.push_back(a.id);
  // Unknown ids go back after the known ones, so a game version that does know them still finds
  // them.
  for (const Json& other : doc.others) list.push_back(other);
  const Json out = {{"version", kVersion}, {"earned", std::move(list)}};
  // The outcome of the write does not change the return value: the id was new either way.
  KeptFile::Write(kFileName, out.dump(2) + "\n");
  return true;
}

}  // namespace tl
