#include "services/best_scores.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "runtime/log.h"
#include "services/kept_file.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;

constexpr int32_t kVersion = 1;
constexpr double kLongestGame = 1e9;  // game seconds; about 30 years of play

struct Document {
  Json json = Json::object();
  bool writable = true;  // false for a newer version's file, which we must not lose
};

// The kept document; a damaged one is set aside and an empty one begins.
Document Load() {
  Document doc;
  std::optional<Json> read = KeptFile::ReadJson(BestScores::kFileName);
  if (!read) return doc;
  Json& parsed = *read;
  if (!parsed.is_object()) {
    KeptFile::SetAside(BestScores::kFileName, "not a JSON object");
    return doc;
  }
  const auto version = parsed.find("version");
  if (version != parsed.end() && version->is_number_integer() && version->get<int64_t>() > kVersion)
    doc.writable = false;
  doc.json = std::move(parsed);
  return doc;
}

// The entries of one table that read well; any other entry is skipped.
std::vector<BestScore> EntriesOf(const Json& doc, const std::string& table) {
  std::vector<BestScore> entries;
  const auto tables = doc.find("tables");
  if (tables == doc.end() || !tables->is_object()) return entries;
  const auto list = tables->find(table);
  if (list == tables->end() || !list->is_array()) return entries;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    const auto score = item.find("score"), won = item.find("won"), seconds = item.find("seconds");
    if (score == item.end() || !score->is_number_integer() || won == item.end() || !won->is_boolean() ||
        seconds == item.end() || !seconds->is_number())
      continue;
    const int64_t value = score->get<int64_t>();
    const double lasted = seconds->get<double>();
    // A hand-edited file may hold any number; only what a game could have written is kept.
    if (value < INT32_MIN || value > INT32_MAX || !(lasted >= 0 && lasted <= kLongestGame)) continue;
    entries.push_back({static_cast<int32_t>(value), won->get<bool>(), static_cast<float>(lasted)});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const BestScore& a, const BestScore& b) { return a.score > b.score; });
  if (entries.size() > BestScores::kKept) entries.resize(BestScores::kKept);
  return entries;
}

}  // namespace

std::vector<BestScore> BestScores::Read(const std::string& table) {
  return EntriesOf(Load().json, table);
}

int32_t BestScores::Record(const std::string& table, const BestScore& entry) {
  Document doc = Load();
  if (!doc.writable) {
    Log::Info("best scores: the file is from a newer version; this score is not kept");
    return -1;
  }
  std::vector<BestScore> entries = EntriesOf(doc.json, table);
  // Among equal scores the earlier one keeps its place.
  auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                             [](const BestScore& a, const BestScore& b) { return a.score > b.score; });
  const auto place = static_cast<int32_t>(at - entries.begin());
  if (place >= static_cast<int32_t>(kKept)) return -1;
  entries.insert(at, entry);
  if (entries.size() > kKept) entries.resize(kKept);

  Json list = Json::array();
  for (const BestScore& e : entries)
    list.push_back({{"score", e.score}, {"won", e.won}, {"seconds", e.seconds}});
  doc.json["version"] = kVersion;
  if (!doc.json["tables"].is_object()) doc.json["tables"] = Json::object();
  doc.json["tables"][table] = std::move(list);
  return KeptFile::Write(kFileName, doc.json.dump(2) + "\n") ? place : -1;
}

}  // namespace tl
