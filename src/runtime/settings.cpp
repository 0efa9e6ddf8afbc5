#include "runtime/settings.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/files.h"
#include "runtime/json_read.h"
#include "runtime/log.h"
#include "runtime/write_trouble.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;
using Store = std::map<std::string, Settings::Stored, std::less<>>;

Store values;
std::string storePath;  // empty while memory-only
bool behind = false;    // values the file does not hold yet: its last write failed
std::chrono::steady_clock::time_point retryAt;

// Texts that are not valid UTF-8 are written with replacement characters
// rather than failing the whole store.
std::string Dump(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string Serialize(const Store& store) {
  Json json = Json::object();
  for (const auto& [key, value] : store) {
    // Stored has just two alternatives, so when it is not a text the std::get below cannot throw.
    if (const std::string* text = std::get_if<std::string>(&value))
      json[key] = *text;
    else
      json[key] = std::get<int32_t>(value);
  }
  return Dump(json, 2) + "\n";
}

// Gives nullopt for what the store cannot hold: null, booleans, lists, objects, numbers with a
// fraction or exponent such as 2.0, and integers beyond 32 bits.
std::optional<Settings::Stored> StoredOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // Unsigned values above the signed range read back as negative through
    // get<int64_t>, so check them on their own.
    if (value.is_number_unsigned()) {
      // 2147483647 is kept and 2147483648 is refused.
      if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
      return static_cast<int32_t>(value.get<uint64_t>());
    }
    // Parsed text gets here with negative numbers, since the parser stores the others as unsigned.
    // -2147483648 is the lowest one kept.
    int64_t n = value.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return static_cast<int32_t>(n);
  }
  return std::nullopt;
}

// Why `bytes` is not a valid store, or "" when `out` holds its values.
std::string Parse(const std::string& bytes, Store& out) {
  Json json;
  try {
    json = ReadJson(bytes);
  } catch (const JsonReadError& e) {
    return e.what();
  }
  if (!json.is_object()) return "the top level is not a JSON object";
  for (const auto& [key, value] : json.items()) {
    std::optional<Settings::Stored> stored = StoredOf(value);
    if (!stored) return "'" + key + "' is neither a text nor a 32-bit integer";
    out[key] = std::move(*stored);
  }
  return "";
}

/// Sets the unusable store aside under a name of its own, as a damaged saved
/// game is, so nothing of it is lost. False when it could not be moved: the
/// store then stays in memory only and the file is never written over.
bool MoveAside(const std::string& path, const std::string& reason) {
  std::string aside = Files::SetAside(path);
  if (!aside.empty()) {
    Log::Error("stored settings " + path + " could not be read (" + reason + "); moved to " + aside +
               " and starting with empty settings");
    return true;
  }
  Log::Error("stored settings " + path + " could not be read (" + reason +
             ") and could not be moved aside; starting with empty settings, kept in memory only");
  return false;
}

/// Whatever the store's name holds is a file we may read and replace: not a
/// folder, a device or a pipe (also at the end of a link).
bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void Write() {
  try {
    Files::WriteAll(storePath, Serialize(values));
    behind = false;
    WriteTrouble::Worked(storePath);
  } catch (const FileError& e) {
    // The game goes on with what it holds; the file catches up on a later try.
    behind = true;
    retryAt = WriteTrouble::RetryTime();
    if (WriteTrouble::Failed(storePath, e))
      Log::Error(std::string("stored settings: ") + e.what() + "; kept in memory until it can be written");
  }
}

}  // namespace

void Settings::Open(const std::string& dataFolder) {
  values.clear();
  behind = false;
  storePath = Files::Join(dataFolder, kFileName);
  Files::RemoveStaleTemporaries(dataFolder, kFileName);
  if (!Files::Exists(storePath)) return;
  if (!IsPlainFile(storePath)) {
    // Something that is no file of ours holds the name: leave it be, and never write over it.
    Log::Error("stored settings " + storePath +
               " is not a regular file; starting with empty settings, kept in memory only");
    storePath.clear();
    return;
  }

  std::string bytes;
  std::string problem;
  Store loaded;
  try {
    bytes = Files::ReadAll(storePath);
    problem = Parse(bytes, loaded);
  } catch (const FileError& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    if (!MoveAside(storePath, problem)) storePath.clear();
    return;
  }
  values = std::move(loaded);
}

void Settings::Reset() {
  values.clear();
  storePath.clear();
  behind = false;
}

bool Settings::unsaved() {
  return behind;
}

void Settings::SaveIfDue() {
  if (behind && !storePath.empty() && std::chrono::steady_clock::now() >= retryAt) Write();
}

const std::string& Settings::path() {
  return storePath;
}

struct Settings::OwnStore {
  Store values;
};

namespace {

// The store the current world reads: its own (a replay's) or the player's.
template <class Own>
const Store& Current(const Own& own) {
  return own ? own->values : values;
}

}  // namespace

std::string Settings::AllAsText() {
  return Serialize(values);
}

void Settings::KeepFromThisWorld(const std::string& storeText) {
  auto own = std::make_shared<OwnStore>();
  if (!Parse(storeText, own->values).empty()) own->values = values;
  *own_ = std::move(own);
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  const Store& store = Current(*own_);
  auto it = store.find(key);
  if (it == store.end()) return fallback;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

int32_t Settings::GetInt(const std::string& key, int32_t fallback) {
  const Store& store = Current(*own_);
  auto it = store.find(key);
  if (it == store.end()) return fallback;
  const int32_t* number = std::get_if<int32_t>(&it->second);
  return number ? *number : fallback;
}

bool Settings::Has(const std::string& key) {
  return Current(*own_).contains(key);
}

std::optional<Settings::Stored> Settings::Get(const std::string& key) {
  const Store& store = Current(*own_);
  auto it = store.find(key);
  if (it == store.end()) return std::nullopt;
  return it->second;
}

void Settings::SetString(const std::string& key, const std::string& value) {
  Put(key, value);
}
void Settings::SetInt(const std::string& key, int32_t value) {
  Put(key, value);
}

void Settings::Put(const std::string& key, Stored value) {
  if (const std::shared_ptr<OwnStore>& own = *own_) {
    own->values[key] = std::move(value);
    return;
  }
  values[key] = std::move(value);
  if (!storePath.empty()) Write();
}

std::string Settings::GetJson(const std::string& key) {
  std::optional<Stored> value = Get(key);
  if (!value) return "null";
  // The text 5 prints in quotes and the integer 5 as a bare digit, so SetFromJson can read the
  // output back as the same type. An indent of -1 keeps it on one line.
  if (const std::string* text = std::get_if<std::string>(&*value)) return Dump(Json(*text), -1);
  return std::to_string(std::get<int32_t>(*value));
}

void Settings::SetFromJson(const std::string& key, const std::string& jsonValue) {
  Json json;
  try {
    json = ReadJson(jsonValue);
  } catch (const JsonReadError&) {
    throw SettingsValueError("settings value " + jsonValue + " is not JSON (write a text in quotes)");
  }
  std::optional<Stored> stored = StoredOf(json);
  if (!stored)
    throw SettingsValueError("settings value " + jsonValue + " must be a JSON string or a 32-bit integer");
  Put(key, std::move(*stored));
}

}  // namespace tl
