#include "runtime/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/scene_value_reader.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

/// A key written twice in one JSON object; the parser itself would keep only the last.
struct DuplicateKey {
  std::string place;
};

/// Parses like the JSON library but refuses a key written twice in one object,
/// which would otherwise silently drop the first value (a whole component when
/// a type is written twice). Throws Json::parse_error or DuplicateKey.
Json ParseStrict(const std::string& text) {
  struct Frame {
    bool isArray;
    size_t index = 0;
    std::string key;
    std::set<std::string> keys;
  };
  std::vector<Frame> frames;
  auto here = [&] {
    std::string place;
    for (const Frame& f : frames) place += "/" + (f.isArray ? std::to_string(f.index) : PointerToken(f.key));
    return place;
  };
  auto elementDone = [&] {
    if (!frames.empty() && frames.back().isArray) ++frames.back().index;
  };
  Json::parser_callback_t check = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        frames.push_back({false});
        break;
      case Json::parse_event_t::array_start:
        frames.push_back({true});
        break;
      case Json::parse_event_t::key: {
        Frame& object = frames.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) throw DuplicateKey{here()};
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames.pop_back();
        elementDone();
        break;
      case Json::parse_event_t::value:
        elementDone();
        break;
    }
    return true;
  };
  return Json::parse(text, check);
}

/// "line 4, column 7: syntax error ..." out of the library's message.
std::string ParseErrorText(const Json::exception& e) {
  std::string what = e.what();
  size_t at = what.find("parse error at ");
  if (at != std::string::npos) return what.substr(at + 15);
  at = what.find("] ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

/// Reads a JSON file, or says why not in one line that starts with the file's label.
bool ParseDocument(const std::string& label, const std::string& text, Json& out, std::string& error) {
  try {
    out = ParseStrict(text);
    return true;
  } catch (const Json::parse_error& e) {
    error = label + ": not valid JSON at " + ParseErrorText(e);
  } catch (const Json::exception& e) {  // a number too large for a double
    error = label + ": not valid JSON: " + ParseErrorText(e);
  } catch (const DuplicateKey& d) {
    std::string key = d.place.substr(d.place.rfind('/') + 1);
    error = label + ":" + d.place + ": the key \"" + key + "\" is written twice";
  }
  return false;
}

bool IsPlainSceneName(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::string ScenesFolder() {
  return Files::Join(Files::assetsFolder(), "scenes");
}

/// Why `name` cannot be loaded, or empty when its file is there.
std::string CheckSceneName(const std::string& name) {
  if (!IsPlainSceneName(name) || name == "scenes")
    return "bad scene name " + Json(name).dump() + " (letters, digits, _ and - only)";
  if (!Files::Exists(Files::Join(ScenesFolder(), name + ".json")))
    return "no scene named " + name + " (assets/scenes/" + name + ".json not found)";
  return {};
}

/// The file's own objects first, then those that were there before (the
/// survivors of earlier scenes), each in scene order.
class LoadContext : public ValueContext {
 public:
  LoadContext(const std::vector<GameObject*>& made, std::vector<GameObject*> before)
      : made_(made), before_(std::move(before)) {}

  GameObject* FindObject(const std::string& nameOrPath) const override {
    if (nameOrPath.find('/') != std::string::npos)
      if (GameObject* found = FindPath(nameOrPath)) return found;
    for (const auto* group : {&made_, &before_})
      for (GameObject* object : *group)
        if (!object->removed() && object->name == nameOrPath) return object;
    return nullptr;
  }

 private:
  /// From a root by names of children, the first of each name at every level.
  GameObject* FindPath(const std::string& path) const {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      size_t end = path.find('/', start);
      parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    for (const auto* group : {&made_, &before_}) {
      for (GameObject* root : *group) {
        if (root->parent() || root->removed() || root->name != parts[0]) continue;
        GameObject* at = root;
        for (size_t i = 1; at && i < parts.size(); ++i) {
          GameObject* next = nullptr;
          for (GameObject* child : at->children())
            if (!next && !child->removed() && child->name == parts[i]) next = child;
          at = next;
        }
        if (at) return at;
      }
    }
    return nullptr;
  }

  const std::vector<GameObject*>& made_;
  std::vector<GameObject*> before_;
};

/// A member that names objects, so it is read once every object exists.
struct LateMember {
  Component* component;
  const TypeInfo* type;
  std::string member;
  const Json* json;
  std::string place;
};

const std::vector<std::string> kObjectKeys = {"name", "tag",   "active",     "position",
                                              "rect", "scale", "components", "children"};
const std::vector<std::string> kRectKeys = {"anchor", "pivot", "offset", "size", "stretch"};

std::string KeyList(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + k;
  return list;
}

class SceneBuilder {
 public:
  SceneBuilder(Scene& scene, std::string label)
      : scene_(scene), label_(std::move(label)), context_(made_, Existing(scene)), reader_(context_) {}

  /// Builds the whole document; true when nothing is wrong with it.
  bool Build(const Json& doc) {
    if (!doc.is_object()) {
      errors_.push_back(label_ + ": expected {\"objects\": [...]}");
      return false;
    }
    for (const auto& [key, value] : doc.items())
      if (key != "objects")
        Error("/" + PointerToken(key), "unknown key \"" + key + "\" (a scene has objects)");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
      Error("/objects", "expected a list of objects");
      return false;
    }
    for (size_t i = 0; i < objects->size(); ++i)
      BuildObject((*objects)[i], nullptr, "/objects/" + std::to_string(i));
    // Members naming objects wait for every object, so names may point forward in the file.
    if (!errors_.empty()) return false;
    for (const LateMember& late : late_)
      Attempt([&] { reader_.SetMember(late.component, *late.type, late.member, *late.json, late.place); });
    return errors_.empty();
  }

  const std::vector<GameObject*>& made() const { return made_; }
  std::string Errors() const {
    std::string text;
    for (const std::string& e : errors_) text += (text.empty() ? "" : "\n") + e;
    return text;
  }

 private:
  static std::vector<GameObject*> Existing(const Scene& scene) {
    std::vector<GameObject*> existing;
    for (const auto& object : scene.objects())
      if (!object->removed()) existing.push_back(object.get());
    return existing;
  }

  void Error(const std::string& place, const std::string& message) {
    errors_.push_back(label_ + ":" + place + ": " + message);
  }

  template <class F>
  void Attempt(F&& step) {
    try {
      step();
    } catch (const SceneValueError& e) {
      Error(e.place(), e.what());
    }
  }

  void BuildObject(const Json& json, GameObject* parent, const std::string& place) {
    if (!json.is_object()) {
      Error(place, "expected an object {\"name\": ...}");
      return;
    }
    for (const auto& [key, value] : json.items())
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
        Error(place + "/" + PointerToken(key),
              "unknown key \"" + key + "\" (an object has " + KeyList(kObjectKeys) + ")");

    std::string name;
    auto nameAt = json.find("name");
    if (nameAt == json.end())
      Error(place, "an object needs a \"name\"");
    else if (!nameAt->is_string() || nameAt->get_ref<const std::string&>().empty())
      Error(place + "/name", "expected a name (a text that is not empty)");
    else
      name = nameAt->get<std::string>();

    GameObject* object = scene_.CreateObject(name, parent);
    made_.push_back(object);

    if (auto tag = json.find("tag"); tag != json.end()) {
      if (tag->is_string())
        object->tag = tag->get<std::string>();
      else
        Error(place + "/tag", "expected a text");
    }
    if (auto active = json.find("active"); active != json.end()) {
      if (active->is_boolean())
        object->SetActive(active->get<bool>());  // not alive yet: no hooks run
      else
        Error(place + "/active", "expected true or false");
    }
    if (auto position = json.find("position"); position != json.end())
      Attempt([&] {
        Value v = reader_.Read(*position, {Kind::Vector3}, place + "/position");
        object->localPosition = std::get<Vector3>(v.data);
      });
    if (auto scale = json.find("scale"); scale != json.end())
      Attempt([&] {
        object->scale = std::get<float>(reader_.Read(*scale, {Kind::Float}, place + "/scale").data);
      });
    if (auto rect = json.find("rect"); rect != json.end()) ReadRect(*rect, object, place + "/rect");
    if (auto components = json.find("components"); components != json.end())
      AddComponents(*components, object, place + "/components");
    if (auto children = json.find("children"); children != json.end()) {
      if (!children->is_array()) {
        Error(place + "/children", "expected a list of objects");
      } else {
        for (size_t i = 0; i < children->size(); ++i)
          BuildObject((*children)[i], object, place + "/children/" + std::to_string(i));
      }
    }
  }

  void ReadRect(const Json& json, GameObject* object, const std::string& place) {
    object->isWidget = true;
    if (!json.is_object()) {
      Error(place, "expected {\"anchor\": [x,y], \"pivot\": [x,y], \"offset\": [x,y], \"size\": [x,y]}");
      return;
    }
    RectLayout& rect = object->rect;
    Vector2* points[] = {&rect.anchor, &rect.pivot, &rect.offset, &rect.size};
    for (const auto& [key, value] : json.items()) {
      std::string at = place + "/" + PointerToken(key);
      auto known = std::find(kRectKeys.begin(), kRectKeys.end(), key);
      if (known == kRectKeys.end()) {
        Error(at, "unknown key \"" + key + "\" (a rect has " + KeyList(kRectKeys) + ")");
      } else if (key == "stretch") {
        if (value.is_boolean())
          rect.stretch = value.get<bool>();
        else
          Error(at, "expected true or false");
      } else if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        Error(at, "expected [x,y]");
      } else {
        Vector2& point = *points[known - kRectKeys.begin()];
        point = {value[0].get<float>(), value[1].get<float>()};
      }
    }
  }

  void AddComponents(const Json& json, GameObject* object, const std::string& place) {
    if (!json.is_object()) {
      Error(place, "expected {\"Type\": {fields}, ...}");
      return;
    }
    for (const auto& [typeName, fields] : json.items()) {
      std::string at = place + "/" + PointerToken(typeName);
      const TypeInfo* type = ComponentRegistry::Find(typeName);
      if (!type) {
        Error(at, "unknown component type " + typeName);
        continue;
      }
      if (type->category != TypeCategory::Component || !type->create) {
        Error(at, typeName + " is not a component a scene can add");
        continue;
      }
      if (!fields.is_object()) {
        Error(at, "expected a JSON object of " + typeName + "'s fields");
        continue;
      }
      Component* component = nullptr;
      try {
        component = scene_.AddComponent(object, *type);
      } catch (const std::exception& e) {
        Error(at, std::string("cannot be made: ") + e.what());
        continue;
      }
      for (const auto& [member, value] : fields.items()) {
        std::string memberAt = at + "/" + PointerToken(member);
        const FieldInfo* field = type->FindField(member);
        // Events and members naming objects wait until every object exists.
        // Plain fields go in first, before any event is bound, so a setter that
        // fires an event (a slider's value) cannot call into half-built objects.
        if (type->FindEvent(member) || (field && SceneValueReader::NamesObjects(field->type)))
          late_.push_back({component, type, member, &value, memberAt});
        else
          Attempt([&, &member = member, &value = value] {
            reader_.SetMember(component, *type, member, value, memberAt);
          });
      }
    }
  }

  Scene& scene_;
  std::string label_;
  std::vector<GameObject*> made_;
  LoadContext context_;
  SceneValueReader reader_;
  std::vector<LateMember> late_;
  std::vector<std::string> errors_;
};

}  // namespace

bool ParseJsonFile(const std::string& label, const std::string& text, Json& out, std::string& error) {
  return ParseDocument(label, text, out, error);
}

LoadResult SceneLoader::ReadSceneFile(const std::string& sceneName, std::string& text) {
  if (std::string problem = CheckSceneName(sceneName); !problem.empty()) return {false, problem};
  try {
    text = Files::ReadAll(Files::Join(ScenesFolder(), sceneName + ".json"));
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
  return {};
}

LoadResult SceneLoader::Load(Engine& engine, const std::string& sceneName) {
  std::string text;
  LoadResult read = ReadSceneFile(sceneName, text);
  if (!read.ok) return read;
  return LoadText(engine, sceneName + ".json", text);
}

LoadResult SceneLoader::LoadText(Engine& engine, const std::string& fileLabel, const std::string& json) {
  Json doc;
  std::string error;
  if (!ParseDocument(fileLabel, json, doc, error)) return {false, error};

  Scene& scene = engine.scene();
  SceneBuilder builder(scene, fileLabel);
  if (!builder.Build(doc)) {
    // Nothing of a refused file stays, and none of its hooks ever ran.
    scene.Discard(builder.made());
    return {false, builder.Errors()};
  }
  scene.BringAlive(builder.made());
  return {};
}

std::vector<std::string> SceneLoader::ReadSceneList(std::string& error) {
  const std::string label = "scenes.json";
  const std::string file = Files::Join(ScenesFolder(), label);
  error.clear();
  if (!Files::Exists(file)) {
    error = "no scene list (assets/scenes/scenes.json not found)";
    return {};
  }
  Json doc;
  try {
    if (!ParseDocument(label, Files::ReadAll(file), doc, error)) return {};
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
  auto fail = [&](const std::string& place, const std::string& message) {
    error = label + ":" + place + ": " + message;
    return std::vector<std::string>();
  };
  if (!doc.is_object()) return fail("", "expected {\"scenes\": [\"Name\", ...]}");
  for (const auto& [key, value] : doc.items())
    if (key != "scenes")
      return fail("/" + PointerToken(key), "unknown key \"" + key + "\" (the list has scenes)");
  auto scenes = doc.find("scenes");
  if (scenes == doc.end() || !scenes->is_array()) return fail("/scenes", "expected a list of scene names");
  if (scenes->empty()) return fail("/scenes", "the list is empty: the first scene is the one the game opens");

  std::vector<std::string> names;
  for (size_t i = 0; i < scenes->size(); ++i) {
    std::string place = "/scenes/" + std::to_string(i);
    const Json& entry = (*scenes)[i];
    if (!entry.is_string()) return fail(place, "expected a scene name");
    std::string name = entry.get<std::string>();
    if (std::string problem = CheckSceneName(name); !problem.empty()) return fail(place, problem);
    if (std::find(names.begin(), names.end(), name) != names.end())
      return fail(place, name + " is listed twice");
    names.push_back(name);
  }
  return names;
}

}  // namespace tl
