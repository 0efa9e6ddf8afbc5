#pragma once
// Builds scene objects from assets/scenes/NAME.json in passes: create objects
// and set fields; resolve references and bind events; then bring them alive.
// A file with any error is refused whole: nothing of it is left.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tl {

class Engine;
class GameObject;
struct FieldInfo;

/// Whether the member of `self` already holds the value written in `json`.
using SameValue = std::function<bool(void* self, const FieldInfo& field, const nlohmann::ordered_json& json)>;

struct LoadResult {
  bool ok = true;
  /// "Sandbox.json:/objects/12/components/Military/tankCost: expected an integer",
  /// one line per error found.
  std::string error;
};

class SceneLoader {
 public:
  /// Reads and builds the scene into the engine's objects (after any
  /// scene-change clearing done by the caller).
  static LoadResult Load(Engine& engine, const std::string& sceneName);
  /// Why no scene of that name can be loaded, or "" when its file is there.
  static std::string CheckSceneName(const std::string& sceneName);
  /// Checks the name and reads the file, touching no objects.
  static LoadResult ReadSceneFile(const std::string& sceneName, std::string& text);
  /// Reads and parses the scene's file so that a load soon after need not
  /// (it still reads the file, and parses it again if it changed). Touches no
  /// objects and may run on a thread of its own; a refused file is left alone.
  static void ParseAhead(const std::string& sceneName);
  /// The same from text already read; `fileLabel` names it in messages.
  static LoadResult LoadText(Engine& engine, const std::string& fileLabel, const std::string& json);
  /// The app's scene list from assets/scenes/scenes.json, in order; every
  /// name is checked to have its file. Empty, with `error` set, when not.
  static std::vector<std::string> ReadSceneList(std::string& error);

  // Saved games (runtime/snapshot) are scene files with today's values. Their
  // objects name each other "#N", the N-th object of the file depth first,
  // since copies share their template's name, and a field may link a record
  // that a list of another object holds.
  /// Builds the objects of `objects` (a saved game's "objects" list) but
  /// brings none alive. On error nothing of them is left and `made` is empty.
  static LoadResult BuildSaved(Engine& engine, const std::string& label,
                               const nlohmann::ordered_json& objects, std::vector<GameObject*>& made);
  /// Builds the objects of today's scene file `sceneName` but brings none
  /// alive, for a saved game's state to go into. On error nothing is left.
  static LoadResult BuildScene(Engine& engine, const std::string& sceneName, std::vector<GameObject*>& made);
  /// Writes the saved values again onto `made`, now alive and started, where
  /// `same` says they differ (their Start set them afresh), and the fields of
  /// the static services in `statics`; events stay bound once.
  static LoadResult ReapplySaved(Engine& engine, const std::string& label,
                                 const nlohmann::ordered_json& objects, const nlohmann::ordered_json* statics,
                                 const std::vector<GameObject*>& made, const SameValue& same);
};

/// Reads hand-written JSON as scene files are read (a key written twice is
/// refused), or says why not in one line that starts with `label`.
bool ParseJsonFile(const std::string& label, const std::string& text, nlohmann::ordered_json& out,
                   std::string& error);

}  // namespace tl
