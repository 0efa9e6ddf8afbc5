/*
 * Turns a named JSON file into a described record and keeps it, so later requests for the same
 * path share one instance. LoadRecord checks the name, looks in the cache, then reads and parses
 * the file and lets SceneValueReader set the members one by one. The record enters the cache after
 * its last member is set, so a failed load leaves no half-filled record behind and the next
 * request reads the file again.
 */
#include "runtime/data_assets.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "runtime/asset_names.h"
#include "runtime/files.h"
#include "runtime/scene_loader.h"
#include "runtime/scene_value_reader.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;

/// Assets hold plain values only; a scene object's name leads nowhere here.
class NoObjects : public ValueContext {
 public:
  GameObject* FindObject(const std::string&) const override { return nullptr; }
};

// The type is kept beside the record because the pointer is untyped: Load casts it to its T, so a
// cached record may be handed out just for the TypeInfo that built it.
struct Loaded {
  const TypeInfo* type = nullptr;
  std::shared_ptr<void> record;
};

/// Keyed by the full path, so assets of another assets folder (tests) never mix.
std::map<std::string, Loaded>& Cache() {
  static std::map<std::string, Loaded> cache;
  return cache;
}

}  // namespace

std::string DataAssets::FileOf(const std::string& name) {
  return "data/" + name + ".json";
}

std::shared_ptr<const void> DataAssets::LoadRecord(const std::string& name, const TypeInfo& type) {
  if (!IsSafeAssetName(name))
    throw DataAssetError("bad data asset name " + Json(name).dump() +
                         ": write it as \"folder/name\" inside assets/data");
  const std::string file = FileOf(name);
  const std::string label = "assets/" + file;
  const std::string path = Files::AssetPath(file);
  if (auto found = Cache().find(path); found != Cache().end()) {
    if (found->second.type != &type)
      throw DataAssetError(label + ": already in use as a " + found->second.type->name + ", not a " +
                           type.name);
    return found->second.record;
  }

  if (!type.newRecord) throw DataAssetError(label + ": " + type.name + " is not a record type");
  if (!Files::Exists(path)) throw DataAssetError(label + ": no such data asset");
  AssetResponse response = Files::RequestAsset(file);
  if (!response.ok) throw DataAssetError(label + ": " + response.error);
  Json doc;
  std::string error;
  if (!ParseJsonFile(label, response.bytes, doc, error)) throw DataAssetError(error);
  if (!doc.is_object())
    throw DataAssetError(label + ": expected one JSON object of " + type.name + " fields");

  std::shared_ptr<void> record = type.newRecord();
  NoObjects noObjects;
  SceneValueReader reader(noObjects);
  try {
    for (const auto& [key, value] : doc.items())
      reader.SetMember(record.get(), type, key, value, "/" + PointerToken(key));
  } catch (const SceneValueError& e) {
    // The place is a JSON pointer that starts with the member's key, so the message names both the
    // file and the spot inside it.
    throw DataAssetError(label + ":" + e.place() + ": " + e.what());
  } catch (const DataAssetError& e) {
    // An asset that names another asset that cannot be used.
    throw DataAssetError(label + ": " + e.what());
  }
  Cache()[path] = {&type, record};
  return record;
}

}  // namespace tl
