/*
 * Converts a game between two JSON shapes: a whole, which is a tree of objects that refer to one
 * another by number, and a state, which is a flat map keyed by object paths. WholeToState goes
 * from the first to the second; StateToWhole lays a state over the objects made from today's scene
 * and numbers them anew. Both take their paths from PathsOf, so the rule for same-named siblings
 * agrees, and both ask SavesState and SavesField what belongs to the game. CheckState has to pass
 * a state before StateToWhole gets it, because that reads several keys without testing for them. A
 * name that leads nowhere costs the field or entry holding it, not the whole game.
 */
#include "runtime/saved_state.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/scene_loader.h"
#include "runtime/scene_value_reader.h"
#include "runtime/type_info.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

/// Components that show the game rather than hold it: the screen builds them
/// from the scene file and the game's state, so a save never carries them.
const char* const kShowing[] = {
    "Label",        "Image",          "Button",          "ShownEvent",         "LineChart",
    "TextField",    "CanvasGroup",    "OutlineRenderer", "PolygonCollider2D",  "Particle",
    "Trail",        "AudioSource",    "LocalizedText",   "LocalizedWorldText", "LocalizedFieldText",
    "ForecastView", "ChoiceForecast", "CompactLayout",   "BannerPlace",
};

/// Components that show things but also hold some state, and the fields of it.
struct PartlySaved {
  const char* type;
  std::vector<std::string> fields;
};
// SavesField stops at the first row with the type's name, so all the kept fields of a type belong
// in one row.
const PartlySaved kPartlySaved[] = {
    {"SpriteRenderer", {"color"}},
    // Its particles draw from the game's dice as they are emitted, so the
    // stream in flight decides the draws after it.
    {"ParticleSystem", {"inFlight", "emitting", "emitTimer"}},
};

/// Fields of saved components that the scene file sets up and the game never
/// changes (animations, the event list, sound lists, chart colours): a game
/// taken up again gets today's, not those of the version that saved it.
struct SceneSetting {
  const char* type;
  const char* field;
};
// One field per row: a type with two such fields takes two rows, as FirstGameGuide does.
const SceneSetting kSceneSettings[] = {
    {"Animator", "clips"},          {"GameEventManager", "gameEvents"}, {"AudioManager", "sounds"},
    {"MapPalette", "palettes"},     {"HistoryCharts", "lineColors"},    {"ForecastView", "alternativeColors"},
    {"FirstGameGuide", "stepKeys"}, {"FirstGameGuide", "seats"},        {"SpeedControl", "speeds"},
};

/// The fastest speed the game offers its player (the speed buttons' last).
constexpr double kFastestSpeed = 3;
/// Deeper than any value a game writes (a record in a list in a field).
constexpr int kDeepest = 32;

// Both bounds are inclusive. CheckState applies a range only where the file holds the field; a
// missing field is no error.
struct Range {
  const char* type;
  const char* field;
  double lowest, highest;
};
// As an upper bound this means "any finite number": InRange turns infinity itself away before it
// compares.
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

/// Values a game can hold: what a hand-edited or damaged file might put
/// beyond them is refused rather than played.
const Range kRanges[] = {
    {"Economy", "_gold", 0, kNoEnd},
    {"Economy", "Gold", 0, kNoEnd},
    {"Population", "_totalPopulation", 0, kNoEnd},
    {"Military", "soldierCount", 0, kNoEnd},
    {"Military", "tankCount", 0, kNoEnd},
    {"Military", "shipCount", 0, kNoEnd},
    {"Military", "planeCount", 0, kNoEnd},
    {"Military", "atomicCount", 0, kNoEnd},
    // Events, a politician and a battle raise it past full until the next
    // frame holds it there, and a game saved at such a moment must load.
    {"Stability", "stabilityPercentage", 0, kNoEnd},
    {"Stability", "crimePercentage", 0, 100},
    {"Stability", "doctorCount", 0, kNoEnd},
};

/// A name a value gives that leads nowhere in today's scene.
struct Unresolved {};

/// `json` of kind `type` with every object name passed through `rename`
/// (which throws Unresolved for a name it cannot place).
Json Renamed(const TypeDesc& type, const Json& json, const std::function<Json(const std::string&)>& rename,
             int depth = 0) {
  // Stops the recursion on a value nested too deep. The callers catch Unresolved per field, so
  // such a value is dropped like one with an unknown name.
  if (depth > kDeepest) throw Unresolved{};
  switch (type.kind) {
    case Kind::Object:
    case Kind::Component:
      // A reference that is not a text, such as null for "none", passes through as it is.
      return json.is_string() ? rename(json.get<std::string>()) : json;
    case Kind::List: {
      if (!json.is_array() || !type.element) return json;
      Json list = Json::array();
      // One name that cannot be placed throws out of the whole list, so a list is never kept with
      // a gap or with its later elements moved up.
      for (const Json& element : json) list.push_back(Renamed(*type.element, element, rename, depth + 1));
      return list;
    }
    case Kind::Record: {
      if (!json.is_object() || !type.typeInfo) return json;
      // Starts from a copy, so keys the type does not know stay as they were written.
      Json record = json;
      // A link stands for a record kept elsewhere: only the name in "$link" is translated, and the
      // record's fields are not walked.
      if (IsRecordLink(json)) {
        if (json["$link"].is_string()) record["$link"] = rename(json["$link"].get<std::string>());
        return record;
      }
      // An event's calls are the scene's wiring, never the game's state.
      for (const EventInfo& event : type.typeInfo->events) record.erase(event.name);
      for (auto& [key, value] : record.items())
        if (const FieldInfo* field = type.typeInfo->FindField(key))
          value = Renamed(*field->type, value, rename, depth + 1);
      return record;
    }
    default:
      return json;
  }
}

/// Paths from names and parents (an index before one's own, or -1).
std::vector<std::string> PathsOf(const std::vector<std::string>& names, const std::vector<int>& parents) {
  // Parents must come before their children, since a child reads its parent's finished path. Names
  // Map, City, City with parents -1, 0, 0 give "Map", "Map/City" and "Map/City[2]"; a child Port
  // of the last one becomes "Map/City[2]/Port".
  std::vector<std::string> paths(names.size());
  std::unordered_map<std::string, int> seen;
  seen.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    std::string path = parents[i] < 0 ? names[i] : paths[static_cast<size_t>(parents[i])] + "/" + names[i];
    // Counts the path before its suffix, so the first of a name stays bare and numbering starts at
    // [2]. The order of same-named siblings is therefore part of their identity: swapping two in
    // the scene swaps their saved states.
    const int count = ++seen[path];
    paths[i] = count == 1 ? std::move(path) : path + "[" + std::to_string(count) + "]";
  }
  return paths;
}

// How deep `json` nests, counted no further than limit + 1, so a result above `limit` means "too
// deep" and not the true depth. With limit 1, [[1]] and [[[1]]] both give 2.
int Depth(const Json& json, int limit) {
  // Ends the recursion one level past the limit, which keeps the stack bounded whatever the file
  // holds.
  if (limit < 0) return 0;
  int deepest = 0;
  if (json.is_structured())
    for (const Json& inner : json) {
      deepest = std::max(deepest, 1 + Depth(inner, limit - 1));
      if (deepest > limit) break;
    }
  return deepest;
}

// Whether `json` is one of the texts that stand for the numbers JSON has no literal for.
bool IsNumberWord(const Json& json) {
  return json.is_string() && (json == "Infinity" || json == "-Infinity" || json == "NaN");
}

/// A finite number from `low` to `high`, as the save writes numbers.
bool InRange(const Json& json, double low, double high) {
  // A number written as a text fails here too; nothing is converted.
  if (!json.is_number()) return false;
  const double value = json.get<double>();
  return std::isfinite(value) && value >= low && value <= high;
}

// A bound as a whole number for messages: "100", not "100.000000". Only for finite bounds, as
// infinity has no integer value; CheckState compares with kNoEnd before it asks for the upper one.
std::string Whole(double bound) {
  return std::to_string(static_cast<long long>(bound));
}

// Null for a missing key and also when `object` is no object, so lookups can be chained on
// unchecked input. The pointer leads into `object` and lasts only as long as that is neither
// changed nor destroyed. A key holding null still gives a pointer.
const Json* Find(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

// The paths, in the order of `objects`. List parents before children: an object whose parent is
// absent, or comes later in the list, is treated as a root and gets a path without its parent's
// name.
std::vector<std::string> ObjectPaths(const std::vector<const GameObject*>& objects) {
  std::unordered_map<const GameObject*, int> index;
  index.reserve(objects.size());
  std::vector<std::string> names;
  std::vector<int> parents;
  names.reserve(objects.size());
  parents.reserve(objects.size());
  for (const GameObject* object : objects) {
    auto parent = index.find(object->parent());
    parents.push_back(parent == index.end() ? -1 : parent->second);
    names.push_back(object->name);
    // Entered after the parent lookup, so only objects earlier in the list can be found as
    // parents.
    index[object] = static_cast<int>(names.size()) - 1;
  }
  return PathsOf(names, parents);
}

// Scene settings are refused first, then a partly saved type allows just its listed fields; any
// other field is saved. Whether the component's type is saved at all is for SavesState to say.
bool SavesField(const TypeInfo& type, const std::string& field) {
  for (const SceneSetting& setting : kSceneSettings)
    if (type.name == setting.type && field == setting.field) return false;
  for (const PartlySaved& partly : kPartlySaved)
    if (type.name == partly.type)
      return std::find(partly.fields.begin(), partly.fields.end(), field) != partly.fields.end();
  return true;
}

// For each object path of the scene file, whether the object itself is active there; a hidden
// parent does not change its children's flags. The reference stays good after the lock is
// released, because map entries do not move when others are added and a filled entry is not
// touched again.
const std::map<std::string, bool>& ShownInScene(const std::string& sceneName) {
  static std::mutex guard;
  static std::map<std::string, std::map<std::string, bool>> scenes;  // a read-only asset, read once
  std::lock_guard<std::mutex> hold(guard);
  const std::string file =
      Files::Join(Files::assetsFolder(), sceneName);  // another assets folder, another file
  auto known = scenes.find(file);
  if (known != scenes.end()) return known->second;
  // The entry exists before the file is read, so a scene that cannot be read or parsed leaves an
  // empty map that later calls get without trying again.
  std::map<std::string, bool>& shown = scenes[file];
  std::string text, error;
  Json doc;
  if (!SceneLoader::ReadSceneFile(sceneName, text).ok || !ParseJsonFile(sceneName, text, doc, error))
    return shown;
  std::vector<std::string> names;
  std::vector<int> parents;
  std::vector<bool> flags;
  // Lists an object before its children, the order PathsOf needs. Values that are not objects are
  // skipped and take no place in the lists.
  std::function<void(const Json&, int)> visit = [&](const Json& object, int parent) {
    if (!object.is_object()) return;
    const int self = static_cast<int>(names.size());
    names.push_back(object.value("name", ""));
    parents.push_back(parent);
    const Json* active = Find(object, "active");
    // A missing or non-boolean "active" counts as shown.
    flags.push_back(!active || !active->is_boolean() || active->get<bool>());
    if (const Json* children = Find(object, "children"); children && children->is_array())
      for (const Json& child : *children) visit(child, self);
  };
  if (const Json* objects = Find(doc, "objects"); objects && objects->is_array())
    for (const Json& object : *objects) visit(object, -1);
  const std::vector<std::string> paths = PathsOf(names, parents);
  for (size_t i = 0; i < paths.size(); ++i) shown[paths[i]] = flags[i];
  return shown;
}

// Goes by exact type name, so a new component is saved unless it is added to kShowing.
bool SavesState(const TypeInfo& type) {
  if (type.category != TypeCategory::Component) return false;
  for (const char* showing : kShowing)
    if (type.name == showing) return false;
  return true;
}

// With a component given, the component alone decides and `object` is not looked at; without one,
// the question is whether the object is a widget.
bool IsScreenWiring(const GameObject* object, const TypeInfo* component) {
  if (component) return !SavesState(*component);
  return object && object->isWidget;
}

// Returns the first fault found as a path and a reason, or an empty text when the state passes.
std::string CheckState(const Json& doc) {
  // Comes first to bound later walks. The whole document is measured, with the objects wrapped
  // around a field's value, hence the allowance above kDeepest: 36 levels pass, 37 are refused.
  if (Depth(doc, kDeepest + 4) > kDeepest + 4) return "values nested deeper than a game writes them";
  const Json* state = Find(doc, "state");
  const Json* objects = Find(doc, "objects");
  if (!state || !state->is_object() || !objects || !objects->is_object())
    return "not the state of a game (no \"state\" and \"objects\")";
  const Json* scene = Find(*state, "scene");
  if (!scene || !scene->is_string()) return "/state/scene: expected a scene name";
  const Json* clock = Find(*state, "clock");
  const Json* time = clock ? Find(*clock, "time") : nullptr;
  const Json* step = clock ? Find(*clock, "deltaTime") : nullptr;
  const Json* speed = clock ? Find(*clock, "timeScale") : nullptr;
  // With kNoEnd as the upper bound this asks for finite values. A missing clock leaves all three
  // pointers null and is refused here.
  if (!time || !InRange(*time, 0, kNoEnd) || !step || !InRange(*step, 0, kNoEnd))
    return "/state/clock: the clock must be finite and not negative";
  // Both ends are allowed: 0 and 3 pass, 3.5 is refused.
  if (!speed || !InRange(*speed, 0, kFastestSpeed))
    return "/state/clock/timeScale: expected a game speed from 0 to " + std::to_string(int(kFastestSpeed));
  const Json* random = Find(*state, "random");
  if (!random || !random->is_string()) return "/state/random: expected the generator's state";
  // The list may be missing, but a timer in it must have both numbers, as StateToWhole reads them
  // without a test. A timer that is not an object fails as well, because Find gives null for it.
  if (const Json* timers = Find(*state, "timers"); timers && timers->is_array())
    for (const Json& timer : *timers) {
      const Json* remaining = Find(timer, "remaining");
      const Json* interval = Find(timer, "interval");
      // `remaining` may be below zero, as long as it is finite.
      if (!remaining || !InRange(*remaining, -kNoEnd, kNoEnd) || !interval || !InRange(*interval, 0, kNoEnd))
        return "/state/timers: a timer must be finite, its interval not negative";
    }
  for (const auto& [path, object] : objects->items()) {
    const Json* components = Find(object, "components");
    if (!object.is_object() || (components && !components->is_object()))
      return "/objects/" + path + ": expected {\"components\": {...}}";
    // An entry without components is valid: a widget may be kept just for being shown or hidden.
    if (!components) continue;
    for (const Range& range : kRanges) {
      const Json* fields = Find(*components, range.type);
      const Json* value = fields ? Find(*fields, range.field) : nullptr;
      if (!value) continue;
      // For example, a crimePercentage of 120 under Stability gives "expected a number from 0 to
      // 100", while a soldierCount of -1 gives "expected a finite number not below 0".
      if (!InRange(*value, range.lowest, range.highest) || IsNumberWord(*value))
        return "/objects/" + path + "/" + range.type + "/" + range.field + ": " +
               (range.highest == kNoEnd
                    ? "expected a finite number not below " + Whole(range.lowest)
                    : "expected a number from " + Whole(range.lowest) + " to " + Whole(range.highest));
    }
  }
  return {};
}

// `made` holds the objects created from today's scene, parents before children; an object's
// position in it becomes its number in the result. What cannot be placed is noted in `left` or
// dropped, and the scene's own value stays in force.
Json StateToWhole(const Json& doc, const std::vector<GameObject*>& made, std::vector<std::string>& left) {
  left.clear();
  std::vector<const GameObject*> objects(made.begin(), made.end());
  const std::vector<std::string> paths = ObjectPaths(objects);
  // The keys are views into `paths`, which must stay unchanged while this map is in use.
  std::unordered_map<std::string_view, size_t> numbers;
  numbers.reserve(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) numbers[paths[i]] = i;
  auto number = [&](const Json& path) -> std::optional<size_t> {
    if (!path.is_string()) return std::nullopt;
    auto it = numbers.find(path.get_ref<const std::string&>());
    return it == numbers.end() ? std::nullopt : std::optional<size_t>(it->second);
  };
  // References inside fields are written as "#N", while the lists under "saved" use the bare
  // number N.
  const auto rename = [&](const std::string& path) -> Json {
    auto n = number(path);
    if (!n) throw Unresolved{};
    return "#" + std::to_string(*n);
  };
  // The index of the first component of a type on a made object.
  auto componentIndex = [&](size_t object, const Json& typeName) -> std::optional<size_t> {
    const TypeInfo* type =
        typeName.is_string() ? ComponentRegistry::Find(typeName.get<std::string>()) : nullptr;
    const auto& all = made[object]->components();
    // IsA also accepts a derived type, and the first match wins when an object holds several. An
    // unknown type name leaves `type` null, so the loop does not run.
    for (size_t k = 0; type && k < all.size(); ++k)
      if (all[k]->Type().IsA(*type)) return k;
    return std::nullopt;
  };
  auto fieldsOf = [&](const std::string& where, const TypeInfo& type, const Json& saved) {
    Json fields = Json::object();
    for (const auto& [name, value] : saved.items()) {
      const FieldInfo* field = type.FindField(name);
      // A field that is unknown, has no setter or is now a scene setting is noted and skipped, so
      // a save from a version with other fields still loads.
      if (!field || !field->set || !SavesField(type, name)) {
        left.push_back(where + "." + name);
        continue;
      }
      try {
        // The right side of the assignment is worked out first (since C++17), so a throw leaves no
        // null entry under the name.
        fields[name] = Renamed(*field->type, value, rename);
      } catch (const Unresolved&) {
        left.push_back(where + "." +
                       name);  // it names an object today's scene lacks: the scene's value stays
      }
    }
    return fields;
  };

  // On a const document [] does not add a missing key, so "state" and "objects" must be there;
  // CheckState makes sure of it.
  const Json& state = doc["state"];
  // Looked up once per object of the scene: an ordered JSON object finds a key by going through them all.
  std::unordered_map<std::string_view, const Json*> savedObjects;
  const Json& all = doc["objects"];
  for (auto it = all.begin(); it != all.end(); ++it) savedObjects[it.key()] = &*it;
  std::vector<Json> written(made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    Json object = Json::object();
    object["name"] = made[i]->name;
    // Starts from the made object's own flag, so an object the save does not mention keeps what
    // the scene gives it.
    object["active"] = made[i]->active();
    auto found = savedObjects.find(paths[i]);
    if (found != savedObjects.end()) {
      const Json* saved = found->second;
      if (const Json* active = Find(*saved, "active"); active && active->is_boolean())
        object["active"] = *active;
      if (const Json* position = Find(*saved, "position")) object["position"] = *position;
      if (const Json* components = Find(*saved, "components")) {
        Json converted = Json::object();
        for (const auto& [typeName, fields] : components->items()) {
          const TypeInfo* type = ComponentRegistry::Find(typeName);
          // The component must still be a registered, saved type and must sit on this object
          // today. An object is not given a component it lacks.
          if (!type || !SavesState(*type) || !made[i]->GetComponent(*type) || !fields.is_object()) {
            left.push_back(paths[i] + ":" + typeName);
            continue;
          }
          converted[typeName] = fieldsOf(paths[i] + ":" + typeName, *type, fields);
        }
        object["components"] = std::move(converted);
      }
    }
    written[i] = std::move(object);
  }
  // Children into their parents, last first, so each is whole when it moves.
  std::unordered_map<const GameObject*, size_t> index;
  index.reserve(made.size());
  for (size_t i = 0; i < made.size(); ++i) index[made[i]] = i;
  Json roots = Json::array();
  std::vector<std::vector<size_t>> children(made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    // An object without a parent, or with one outside `made`, is not found here and becomes a root
    // below.
    auto parent = index.find(made[i]->parent());
    if (parent != index.end()) children[parent->second].push_back(i);
  }
  std::function<Json(size_t)> tree = [&](size_t i) {
    // Moves the object out of `written`, so tree may run only once per object. Starting from the
    // roots ensures that, as an object has one parent.
    Json object = std::move(written[i]);
    Json list = Json::array();
    for (size_t child : children[i]) list.push_back(tree(child));
    object["children"] = std::move(list);
    return object;
  };
  for (size_t i = 0; i < made.size(); ++i)
    if (index.find(made[i]->parent()) == index.end()) roots.push_back(tree(i));

  Json order = Json::array(), persistent = Json::array(), unstarted = Json::array(), timers = Json::array();
  // The objects were numbered by their place in `made`, so the order is simply 0, 1, 2 and so on.
  for (size_t i = 0; i < made.size(); ++i) order.push_back(i);
  if (const Json* kept = Find(state, "persistent"); kept && kept->is_array())
    for (const Json& path : *kept)
      if (auto n = number(path)) persistent.push_back(*n);
  if (const Json* list = Find(state, "unstarted"); list && list->is_array())
    for (const Json& pair : *list) {
      // Turns a pair of path and type name into two numbers: if "Map/City" is object 4 and its
      // second component is an Economy, ["Map/City", "Economy"] becomes [4, 1]. A pair that no
      // longer fits is dropped.
      auto n = pair.is_array() && pair.size() == 2 ? number(pair[0]) : std::nullopt;
      if (auto k = n ? componentIndex(*n, pair[1]) : std::nullopt) unstarted.push_back(Json::array({*n, *k}));
    }
  if (const Json* list = Find(state, "timers"); list && list->is_array())
    for (const Json& t : *list) {
      // A missing key becomes null, which `number` and componentIndex answer with "none", so the
      // timer lands in `left`.
      auto n = number(t.value("object", Json()));
      auto k = n ? componentIndex(*n, t.value("component", Json())) : std::nullopt;
      if (!k) {
        left.push_back("a timer of " + t.value("object", Json()).dump());
        continue;
      }
      timers.push_back(
          {{"object", *n}, {"component", *k}, {"remaining", t["remaining"]}, {"interval", t["interval"]}});
    }
  // The defaults keep all four keys present when the state has no physics or only part of it.
  Json physics = {{"pending", 0.0}, {"still", 0.0}, {"bodies", Json::array()}, {"contacts", Json::array()}};
  if (const Json* saved = Find(state, "physics")) {
    for (const char* key : {"pending", "still"})
      if (const Json* value = Find(*saved, key)) physics[key] = *value;
    if (const Json* bodies = Find(*saved, "bodies"); bodies && bodies->is_array())
      for (Json body : *bodies)
        if (auto n = number(body.value("object", Json()))) {
          body["object"] = *n;
          physics["bodies"].push_back(std::move(body));
        }
    if (const Json* contacts = Find(*saved, "contacts"); contacts && contacts->is_array())
      for (Json contact : *contacts) {
        auto a = number(contact.value("a", Json())), b = number(contact.value("b", Json()));
        // A contact needs both its bodies; with one end gone the pair has no meaning.
        if (!a || !b) continue;
        contact["a"] = *a;
        contact["b"] = *b;
        physics["contacts"].push_back(std::move(contact));
      }
  }

  Json statics = Json::object();
  if (const Json* saved = Find(doc, "statics"); saved && saved->is_object())
    for (const auto& [typeName, fields] : saved->items()) {
      const TypeInfo* type = ComponentRegistry::Find(typeName);
      // Only static services may be set from here; a component's name under "statics" is noted and
      // skipped.
      if (!type || type->category != TypeCategory::StaticService || !fields.is_object()) {
        left.push_back(typeName);
        continue;
      }
      statics[typeName] = fieldsOf(typeName, *type, fields);
    }

  Json saved = {{"scene", state["scene"]},
                {"clock", state["clock"]},
                {"random", state["random"]},
                {"order", std::move(order)},
                {"persistent", std::move(persistent)},
                {"unstarted", std::move(unstarted)},
                {"timers", std::move(timers)},
                {"physics", std::move(physics)}};
  return {{"saved", std::move(saved)}, {"statics", std::move(statics)}, {"objects", std::move(roots)}};
}

namespace {

/// The first format's objects, flattened in its numbering (depth first).
struct WholeObjects {
  // Pointers into the document given to the constructor, which must outlive this object unchanged.
  // The three lists run in parallel, and an object's index is its number in the file.
  std::vector<const Json*> objects;
  std::vector<int> parents;
  std::vector<std::string> paths;

  explicit WholeObjects(const Json& roots) {
    if (!roots.is_array()) throw std::runtime_error("/objects: expected a list of objects");
    for (const Json& root : roots) Visit(root, -1, 0);
    std::vector<std::string> names;
    for (const Json* object : objects) {
      const Json* name = Find(*object, "name");
      // An object without a usable name still gets an empty one, or the names would slip against
      // the parents and numbers.
      names.push_back(name && name->is_string() ? name->get<std::string>() : std::string());
    }
    paths = PathsOf(names, parents);
  }

  /// The object "#N" names, or none.
  std::optional<size_t> NumberOf(const Json& name) const {
    if (!name.is_string()) return std::nullopt;
    const std::string& text = name.get_ref<const std::string&>();
    // At most nine digits after the "#", so the sum below cannot overflow. "#" alone is refused.
    if (text.size() < 2 || text[0] != '#' || text.size() > 10) return std::nullopt;
    size_t n = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
      // Builds the number digit by digit: "#12" gives 1, then 1 * 10 + 2 = 12.
      n = n * 10 + static_cast<size_t>(text[i] - '0');
    }
    return n < paths.size() ? std::optional<size_t>(n) : std::nullopt;
  }
  /// The path of "#N", or none.
  std::optional<std::string> PathOf(const Json& name) const {
    auto n = NumberOf(name);
    return n ? std::optional<std::string>(paths[*n]) : std::nullopt;
  }
  // The unnamed bool only picks this overload, for places where the file holds a bare number
  // instead of a "#N" text.
  std::optional<std::string> PathOf(const Json& number, bool) const {
    if (!number.is_number_integer() || number.get<int64_t>() < 0) return std::nullopt;
    const auto n = number.get<size_t>();
    return n < paths.size() ? std::optional<std::string>(paths[n]) : std::nullopt;
  }
  /// The type name of the k-th written component of object N.
  std::optional<std::string> ComponentName(size_t object, const Json& k) const {
    // Components are counted in the order the file lists them, which works because ordered_json
    // keeps that order; a sorted JSON type would name the wrong one.
    const Json* components = Find(*objects[object], "components");
    if (!components || !components->is_object() || !k.is_number_integer() || k.get<int64_t>() < 0)
      return std::nullopt;
    size_t at = k.get<size_t>();
    // Compares before it counts down: with k = 1 the first entry sees 1, the second sees 0 and is
    // returned. A k past the end gives none.
    for (const auto& [name, fields] : components->items())
      if (at-- == 0) return name;
    return std::nullopt;
  }
  // An object counts as a widget when the file gives it a "rect".
  bool IsWidget(const Json& name) const {
    auto n = NumberOf(name);
    return n && Find(*objects[*n], "rect");
  }

 private:
  void Visit(const Json& object, int parent, int depth) {
    // More than 128 levels below a root is refused, which bounds this recursion. SaveFile::Decode
    // turns the throw into a "damaged" answer.
    if (depth > kDeepest * 4 || !object.is_object())
      throw std::runtime_error("/objects: not a tree of objects");
    const int self = static_cast<int>(objects.size());
    // The number is taken before the children are visited, so a parent's number is lower than its
    // children's, as PathsOf requires.
    objects.push_back(&object);
    parents.push_back(parent);
    if (const Json* children = Find(object, "children"); children && children->is_array())
      for (const Json& child : *children) Visit(child, self, depth + 1);
  }
};

/// Whether a first-format value names the screen: a widget object, or a
/// component that only shows things.
bool NamesScreen(const TypeDesc& type, const Json& json, const WholeObjects& whole) {
  switch (type.kind) {
    case Kind::Object:
      return whole.IsWidget(json);
    case Kind::Component:
      // The field's declared type decides, whatever component the value names.
      return type.typeInfo && !SavesState(*type.typeInfo);
    case Kind::List:
      if (!type.element || !json.is_array()) return false;
      // One widget among the elements is enough for StateFields to leave out the whole list.
      for (const Json& element : json)
        if (NamesScreen(*type.element, element, whole)) return true;
      return false;
    default:
      return false;
  }
}

// The fields worth keeping, with "#N" names turned into paths. Unlike fieldsOf in StateToWhole, it
// drops the others without a note.
Json StateFields(const TypeInfo& type, const Json& fields, const WholeObjects& whole) {
  const auto rename = [&](const std::string& name) -> Json {
    auto path = whole.PathOf(Json(name));
    if (!path) throw Unresolved{};
    return *path;
  };
  Json out = Json::object();
  if (!fields.is_object()) return out;
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* field = type.FindField(name);
    if (!field || !field->set || !SavesField(type, name) || NamesScreen(*field->type, value, whole)) continue;
    try {
      out[name] = Renamed(*field->type, value, rename);
    } catch (const Unresolved&) {
    }
  }
  return out;
}

/// How many times the first format's decision log took Corvish into office:
/// that format kept his cost only in code, so it is counted again here.
int CorvishTaken(const Json& components) {
  const Json* log = Find(components, "DecisionLog");
  const Json* decisions = log ? Find(*log, "decisions") : nullptr;
  int taken = 0;
  if (decisions && decisions->is_array())
    for (const Json& d : *decisions)
      if (d.is_object() && d.value("kind", Json()) == "Politician" &&
          d.value("subject", Json()) == "politician_corvish")
        ++taken;
  return taken;
}

}  // namespace

// Throws when the two main parts are missing; smaller gaps are filled with null or an empty list,
// and CheckState judges the required values afterwards.
Json WholeToState(const Json& whole) {
  const Json* saved = Find(whole, "saved");
  const Json* roots = Find(whole, "objects");
  if (!saved || !saved->is_object() || !roots)
    throw std::runtime_error("not a saved game (no \"saved\" and \"objects\")");
  const WholeObjects all(*roots);
  const Json* sceneName = Find(*saved, "scene");
  const std::map<std::string, bool>& sceneShown =
      ShownInScene(sceneName && sceneName->is_string() ? sceneName->get<std::string>() : std::string());

  // Summed over all objects beforehand, because the event manager may come earlier in the file
  // than the decision log it depends on.
  int corvish = 0;
  for (const Json* object : all.objects)
    if (const Json* components = Find(*object, "components"); components && components->is_object())
      corvish += CorvishTaken(*components);

  Json objects = Json::object();
  for (size_t i = 0; i < all.objects.size(); ++i) {
    const Json& object = *all.objects[i];
    Json entry = Json::object();
    const Json* active = Find(object, "active");
    entry["active"] = active && active->is_boolean() ? active->get<bool>() : true;
    if (const Json* position = Find(object, "position")) entry["position"] = *position;
    Json components = Json::object();
    if (const Json* written = Find(object, "components"); written && written->is_object())
      for (const auto& [typeName, fields] : written->items()) {
        const TypeInfo* type = ComponentRegistry::Find(typeName);
        if (!type || !SavesState(*type)) continue;
        components[typeName] = StateFields(*type, fields, all);
        // Only fills a gap: a count already in the file is kept, and none is added unless
        // isCorvish is set. It must follow the assignment above, which would otherwise overwrite
        // it.
        if (typeName == "GameEventManager" && !fields.contains("corvishCorruptions") &&
            fields.value("isCorvish", false))
          components[typeName]["corvishCorruptions"] = corvish;
      }
    // A widget is kept only where it is shown or hidden unlike in today's scene file.
    if (Find(object, "rect") && components.empty()) {
      // A widget hidden in the save but shown in the scene file is kept with active false; one
      // with the same flag in both, or no longer in the scene, is left out. A widget with saved
      // components does not come this way and is kept.
      auto inScene = sceneShown.find(all.paths[i]);
      if (inScene == sceneShown.end() || inScene->second == entry["active"].get<bool>()) continue;
    }
    if (!components.empty()) entry["components"] = std::move(components);
    objects[all.paths[i]] = std::move(entry);
  }

  Json statics = Json::object();
  if (const Json* written = Find(whole, "statics"); written && written->is_object())
    for (const auto& [typeName, fields] : written->items())
      if (const TypeInfo* type = ComponentRegistry::Find(typeName))
        statics[typeName] = StateFields(*type, fields, all);

  Json persistent = Json::array(), unstarted = Json::array(), timers = Json::array();
  if (const Json* list = Find(*saved, "persistent"); list && list->is_array())
    for (const Json& n : *list)
      if (auto path = all.PathOf(n, true)) persistent.push_back(*path);
  if (const Json* list = Find(*saved, "unstarted"); list && list->is_array())
    for (const Json& pair : *list) {
      auto path = pair.is_array() && pair.size() == 2 ? all.PathOf(pair[0], true) : std::nullopt;
      // Reading pair[0] as a number is sound here, as PathOf has already found it to be a whole
      // number of an existing object.
      auto type = path ? all.ComponentName(pair[0].get<size_t>(), pair[1]) : std::nullopt;
      if (type) unstarted.push_back(Json::array({*path, *type}));
    }
  if (const Json* list = Find(*saved, "timers"); list && list->is_array())
    for (const Json& t : *list) {
      auto path = all.PathOf(t.value("object", Json()), true);
      auto type =
          path ? all.ComponentName(t["object"].get<size_t>(), t.value("component", Json())) : std::nullopt;
      // The type is found only when the path was, so this one test covers both. A missing time
      // becomes null, which CheckState refuses.
      if (type)
        timers.push_back({{"object", *path},
                          {"component", *type},
                          {"remaining", t.value("remaining", Json())},
                          {"interval", t.value("interval", Json())}});
    }
  Json physics = Json::object();
  if (const Json* written = Find(*saved, "physics"); written && written->is_object()) {
    // Copies everything first, so values such as "pending" and "still" carry over; then the two
    // lists that hold object numbers are replaced.
    physics = *written;
    Json bodies = Json::array(), contacts = Json::array();
    if (const Json* list = Find(*written, "bodies"); list && list->is_array())
      for (Json body : *list)
        if (auto path = all.PathOf(body.value("object", Json()), true)) {
          body["object"] = *path;
          bodies.push_back(std::move(body));
        }
    if (const Json* list = Find(*written, "contacts"); list && list->is_array())
      for (Json contact : *list) {
        auto a = all.PathOf(contact.value("a", Json()), true),
             b = all.PathOf(contact.value("b", Json()), true);
        if (!a || !b) continue;
        contact["a"] = *a;
        contact["b"] = *b;
        contacts.push_back(std::move(contact));
      }
    physics["bodies"] = std::move(bodies);
    physics["contacts"] = std::move(contacts);
  }

  // A missing scene, clock or generator state becomes null instead of throwing, and CheckState can
  // then name the place. The order list is not carried over, as StateToWhole makes a new one.
  Json state = {{"scene", saved->value("scene", Json())},
                {"clock", saved->value("clock", Json())},
                {"random", saved->value("random", Json())},
                {"persistent", std::move(persistent)},
                {"unstarted", std::move(unstarted)},
                {"timers", std::move(timers)},
                {"physics", std::move(physics)}};
  return {{"state", std::move(state)}, {"statics", std::move(statics)}, {"objects", std::move(objects)}};
}

}  // namespace tl
