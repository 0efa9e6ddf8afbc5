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

namespace tl {

namespace {

using Json = nlohmann::ordered_json;
using Store = std::map<std::string, Settings::Stored, std::less<>>;

Store values;
std::string storePath;  // empty while memory-only

// Texts that are not valid UTF-8 are written with replacement characters
// rather than failing the whole store.
std::string Dump(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string Serialize(const Store& store) {
  Json json = Json::object();
  for (const auto& [key, value] : store) {
    if (const std::string* text = std::get_if<std::string>(&value))
      json[key] = *text;
    else
      json[key] = std::get<int32_t>(value);
  }
  return Dump(json, 2) + "\n";
}

std::optional<Settings::Stored> StoredOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // Unsigned values above the signed range read back as negative through
    // get<int64_t>, so check them on their own.
    if (value.is_number_unsigned()) {
      if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
      return static_cast<int32_t>(value.get<uint64_t>());
    }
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

void MoveAside(const std::string& path, const std::string& reason) {
  std::string aside = Files::AsideName(path);
  if (std::rename(path.c_str(), aside.c_str()) == 0)
    Log::Error("stored settings " + path + " could not be read (" + reason + "); moved to " + aside +
               " and starting with empty settings");
  else
    Log::Error("stored settings " + path + " could not be read (" + reason +
               ") and could not be moved aside; starting with empty settings");
}

}  // namespace

void Settings::Open(const std::string& dataFolder) {
  values.clear();
  storePath = Files::Join(dataFolder, kFileName);
  Files::RemoveStaleTemporaries(dataFolder, kFileName);
  if (!Files::Exists(storePath)) return;

  std::string bytes;
  try {
    bytes = Files::ReadAll(storePath);
  } catch (const FileError& e) {
    // Unreadable is not the same as damaged: leave the file where it is.
    Log::Error(std::string("stored settings: ") + e.what() + "; starting with empty settings");
    return;
  }
  Store loaded;
  std::string problem = Parse(bytes, loaded);
  if (!problem.empty()) {
    MoveAside(storePath, problem);
    return;
  }
  values = std::move(loaded);
}

void Settings::Reset() {
  values.clear();
  storePath.clear();
}

const std::string& Settings::path() {
  return storePath;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

int32_t Settings::GetInt(const std::string& key, int32_t fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const int32_t* number = std::get_if<int32_t>(&it->second);
  return number ? *number : fallback;
}

bool Settings::Has(const std::string& key) {
  return values.contains(key);
}

std::optional<Settings::Stored> Settings::Get(const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void Settings::SetString(const std::string& key, const std::string& value) {
  Put(key, value);
}
void Settings::SetInt(const std::string& key, int32_t value) {
  Put(key, value);
}

void Settings::Put(const std::string& key, Stored value) {
  if (storePath.empty()) {
    values[key] = std::move(value);
    return;
  }
  Store next = values;
  next[key] = std::move(value);
  Files::WriteAll(storePath, Serialize(next));  // throws before memory changes
  values = std::move(next);
}

std::string Settings::GetJson(const std::string& key) {
  std::optional<Stored> value = Get(key);
  if (!value) return "null";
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
