#include "runtime/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/json_read.h"
#include "runtime/object_path.h"
#include "runtime/scene_value_reader.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

/// A key written twice in one JSON object; the parser itself would keep only the last.
struct DuplicateKey {
  std::string place;
};

/// Parses as ReadJson but refuses a key written twice in one object, which
/// would otherwise silently drop the first value (a whole component when a
/// type is written twice). Throws JsonReadError or DuplicateKey.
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
  return ReadJson(text, check);
}

/// Reads a JSON file, or says why not in one line that starts with the file's label.
bool ParseDocument(const std::string& label, const std::string& text, Json& out, std::string& error) {
  try {
    out = ParseStrict(text);
    return true;
  } catch (const JsonReadError& e) {
    error = label + ": " + e.what();
  } catch (const DuplicateKey& d) {
    std::string key = d.place.substr(d.place.rfind('/') + 1);
    error = label + ":" + d.place + ": the key \"" + key + "\" is written twice";
  }
  return false;
}

/// Scene files parsed before, one per label with the bytes it was parsed
/// from: every load still reads the file, but parses it again only when its
/// bytes differ, so a file changed on disk loads as it is now. Only files
/// that parse are kept; a refused one is parsed (and refused) each time.
class ParsedScenes {
 public:
  static std::shared_ptr<const Json> Parse(const std::string& label, const std::string& text,
                                           std::string& error) {
    ParsedScenes& kept = Instance();
    {
      std::lock_guard<std::mutex> hold(kept.lock_);
      for (const Parsed& parsed : kept.parsed_)
        if (parsed.label == label && parsed.text == text) return parsed.doc;
    }
    Json doc;
    if (!ParseDocument(label, text, doc, error)) return nullptr;
    auto shared = std::make_shared<const Json>(std::move(doc));
    std::lock_guard<std::mutex> hold(kept.lock_);
    std::erase_if(kept.parsed_, [&](const Parsed& parsed) { return parsed.label == label; });
    // The game has a handful of scenes; tests and fuzzers load many more texts.
    if (kept.parsed_.size() >= kScenesKept) kept.parsed_.erase(kept.parsed_.begin());
    kept.parsed_.push_back({label, text, shared});
    return shared;
  }

 private:
  static constexpr size_t kScenesKept = 8;
  struct Parsed {
    std::string label, text;
    std::shared_ptr<const Json> doc;
  };
  static ParsedScenes& Instance() {
    static ParsedScenes kept;
    return kept;
  }
  std::mutex lock_;
  std::vector<Parsed> parsed_;  // oldest first
};

// Dots and slashes are refused, so name + ".json" is one file name directly in the scenes folder.
// The cast is needed because isalnum is undefined for a negative char, which bytes above 127 can
// be.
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
std::string SceneProblem(const std::string& name) {
  // "scenes" is refused although its letters are allowed, because scenes.json holds the scene list
  // and is not a scene. Going through Json(name).dump() puts the name in quotes and escapes
  // control characters, so the message stays on one line.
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
  // `made` is kept by reference and must outlive the context: it grows while the builder works,
  // and each lookup sees the objects made so far. `before` is a fixed list of plain pointers,
  // taken before the first new object exists.
  LoadContext(const std::vector<GameObject*>& made, std::vector<GameObject*> before, bool numbered)
      : made_(made), before_(std::move(before)), numbered_(numbered) {}

  GameObject* FindObject(const std::string& nameOrPath) const override {
    if (numbered_ && nameOrPath.size() > 1 && nameOrPath[0] == '#') return Numbered(nameOrPath);
    if (nameOrPath.find('/') != std::string::npos)
      if (GameObject* found = FindPath(nameOrPath)) return found;
    auto named = Named().find(nameOrPath);
    if (named == byName_.end()) return nullptr;
    for (GameObject* object : named->second)
      if (!object->removed()) return object;
    return nullptr;
  }

 private:
  /// Every object by name, the file's first, each in scene order: a scene's
  /// references would otherwise each go through every object. Made again
  /// when the file's objects have grown since.
  const std::unordered_map<std::string, std::vector<GameObject*>>& Named() const {
    if (indexed_ == made_.size() && !byName_.empty()) return byName_;
    byName_.clear();
    for (const auto* group : {&made_, &before_})
      for (GameObject* object : *group) byName_[object->name].push_back(object);
    indexed_ = made_.size();
    return byName_;
  }

  /// From a root by names of children, the first of each name at every level.
  GameObject* FindPath(const std::string& path) const {
    const std::vector<std::string> names = SplitPath(path);
    for (const auto* group : {&made_, &before_})
      for (GameObject* root : *group) {
        // Only roots can start a path. When the walk below one root fails the loop goes on, so a
        // second root with the same name still gets its turn.
        if (root->parent() || root->removed() || root->name != names[0]) continue;
        if (GameObject* found = WalkPath(root, names)) return found;
      }
    return nullptr;
  }

  /// "#12": the 13th object of the file, depth first. Saved games name
  /// objects so, since copies share their template's name.
  GameObject* Numbered(const std::string& text) const {
    size_t index = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      // The size test stops the reading before a long number could overflow. With 5 objects, "#99"
      // gives 9 after the first digit, which is above 5, so the second digit returns null. "#12"
      // with 20 objects gives 1, then 12, and so made_[12].
      if (!std::isdigit(static_cast<unsigned char>(text[i])) || index > made_.size()) return nullptr;
      index = index * 10 + static_cast<size_t>(text[i] - '0');
    }
    return index < made_.size() ? made_[index] : nullptr;
  }

 public:
  // Follows a saved link step by step: the object, its component of the named type, that
  // component's field, and the element at `index` in the field's list. Outside saved games the
  // base class decides. A step that fails throws SceneValueError with the link's place, which
  // Attempt turns into an error line.
  RecordRef FindLinkedRecord(const Json& link, const std::string& place) const override {
    if (!numbered_) return ValueContext::FindLinkedRecord(link, place);
    auto text = [&](const char* key) {
      auto at = link.find(key);
      if (at == link.end() || !at->is_string())
        throw SceneValueError(place, std::string("a link needs \"") + key + "\" (a text)");
      return at->get<std::string>();
    };
    auto index = link.find("index");
    // Signed as a snapshot fresh in memory holds it, unsigned as read from text.
    if (index == link.end() || !index->is_number_integer() || index->get<int64_t>() < 0)
      throw SceneValueError(place, "a link needs \"index\" (a whole number from 0)");
    GameObject* object = FindObject(text("$link"));
    const TypeInfo* type = ComponentRegistry::Find(text("type"));
    // A null here covers an unknown object, an unknown type and an object without such a
    // component. All of them end in the same message below, and "field" is not read until a holder
    // is found.
    Component* holder = object && type ? object->GetComponent(*type) : nullptr;
    const FieldInfo* field = holder ? type->FindField(text("field")) : nullptr;
    if (!field) throw SceneValueError(place, "the link leads to no list of records");
    Value list = field->get(holder);
    const auto* elements = std::get_if<ValueList>(&list.data);
    const size_t at = index->get<size_t>();
    // Three cases are refused together: the field holds no list, the index is at or past its end,
    // or the element there is not a record. The first test has to come first, as `elements` is
    // null when there is no list.
    if (!elements || at >= elements->size() || !std::holds_alternative<RecordRef>((*elements)[at].data))
      throw SceneValueError(place, "the link leads past the end of " + field->name);
    return std::get<RecordRef>((*elements)[at].data);
  }

 private:
  const std::vector<GameObject*>& made_;
  std::vector<GameObject*> before_;
  bool numbered_;
  mutable std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  mutable size_t indexed_ = 0;  // how many of made_ byName_ holds
};

/// A member that names objects, so it is read once every object exists.
struct LateMember {
  // Null for the fields of a static service, which has no component to write to.
  void* component;
  const TypeInfo* type;
  std::string member;
  // Points into the parsed document, which therefore has to stay unchanged until SetLateMembers
  // has run.
  const Json* json;
  std::string place;
};

/// Objects inside one another that a scene may hold: what JSON of the game's
/// depth bound can carry (an object and its list of children for each level).
constexpr int kObjectDepthLimit = kJsonDepthLimit / 2;

const std::vector<std::string> kObjectKeys = {"name", "tag",   "active",     "position",
                                              "rect", "scale", "components", "children"};
// The first four names stand in the same order as the `points` array in ReadRect, which is indexed
// by a name's position here. A new pair of numbers has to be added at the same position in both,
// before "stretch".
const std::vector<std::string> kRectKeys = {"anchor", "pivot", "offset", "size", "stretch"};

/// The errors a refusal names in full, and the longest line it gives one.
constexpr size_t kErrorsNamed = 5;
constexpr size_t kLongestErrorLine = 300;

/// `line` with its middle left out ("...") when longer than kLongestErrorLine
/// bytes: the start says where, the end says why. Cut between characters.
std::string Shortened(const std::string& line) {
  if (line.size() <= kLongestErrorLine) return line;
  auto isInside = [&](size_t at) { return (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80; };
  size_t headEnd = kLongestErrorLine / 2, tailStart = line.size() - kLongestErrorLine / 2;
  while (headEnd > 0 && isInside(headEnd)) --headEnd;
  while (tailStart < line.size() && isInside(tailStart)) ++tailStart;
  return line.substr(0, headEnd) + "..." + line.substr(tailStart);
}

std::string KeyList(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + k;
  return list;
}

class SceneBuilder {
 public:
  /// `saved`: a saved game's objects, which name each other by number and may link records.
  SceneBuilder(Scene& scene, std::string label, bool saved = false)
      : scene_(scene),
        label_(std::move(label)),
        saved_(saved),
        context_(made_, Existing(scene), saved),
        reader_(context_) {}

  /// Builds the whole document; true when nothing is wrong with it.
  bool Build(const Json& doc) {
    if (!doc.is_object()) {
      errors_.push_back(label_ + ": expected {\"objects\": [...]}");
      return false;
    }
    // An unknown key is noted but does not stop the build, so mistakes in the objects are reported
    // in the same run. The noted error still makes BuildObjects return false.
    for (const auto& [key, value] : doc.items())
      if (key != "objects")
        Error("/" + PointerToken(key), "unknown key \"" + key + "\" (a scene has objects)");
    auto objects = doc.find("objects");
    if (objects == doc.end()) {
      Error("/objects", "expected a list of objects");
      return false;
    }
    return BuildObjects(*objects);
  }

  /// Builds the list of root objects found at "/objects".
  bool BuildObjects(const Json& objects) {
    if (!objects.is_array()) {
      Error("/objects", "expected a list of objects");
      return false;
    }
    for (size_t i = 0; i < objects.size(); ++i)
      BuildObject(objects[i], nullptr, "/objects/" + std::to_string(i), 1);
    // Members naming objects wait for every object, so names may point forward in the file.
    if (!errors_.empty()) return false;
    SetLateMembers();
    return errors_.empty();
  }

  /// Writes a saved game's values again onto the objects this builder made,
  /// now alive and started: places, shown flags and every field whose value
  /// `same` does not already hold. Events stay bound as they are.
  bool Reapply(const Json& objects, const SameValue& same) {
    // One counter runs through the whole recursion by reference. It pairs the JSON objects with
    // made_ in the order BuildObject filled it, a parent before its children: root A with child B,
    // then root C, take 0, 1 and 2.
    size_t next = 0;
    for (size_t i = 0; i < objects.size(); ++i)
      ReapplyObject(objects[i], next, "/objects/" + std::to_string(i), same);
    SetLateMembers();
    return errors_.empty();
  }

  /// The fields of static services ({"ActiveEvent": {...}}), after every object exists.
  bool SetStatics(const Json& statics, const SameValue& same) {
    if (!statics.is_object()) {
      Error("/statics", "expected {\"Service\": {fields}, ...}");
      return false;
    }
    for (const auto& [typeName, fields] : statics.items()) {
      std::string at = "/statics/" + PointerToken(typeName);
      const TypeInfo* type = ComponentRegistry::Find(typeName);
      if (!type || type->category != TypeCategory::StaticService || !fields.is_object()) {
        Error(at, "expected the fields of a static service");
        continue;
      }
      // A static service has no instance, so its fields are set with a null `self`. Events are
      // left out, as in Reapply.
      SetMembers(nullptr, *type, fields, at, same, false);
    }
    SetLateMembers();
    return errors_.empty();
  }

  const std::vector<GameObject*>& made() const { return made_; }
  /// Objects made earlier by a builder of the same file, for Reapply.
  void Adopt(const std::vector<GameObject*>& made) { made_ = made; }
  /// One line per error, the first few of them: a file edited by hand can
  /// hold thousands, and a refusal stays short enough to read (and to log).
  std::string Errors() const {
    std::string text;
    for (size_t i = 0; i < errors_.size() && i < kErrorsNamed; ++i)
      text += (text.empty() ? "" : "\n") + Shortened(errors_[i]);
    if (errors_.size() > kErrorsNamed)
      text += "\n(and " + std::to_string(errors_.size() - kErrorsNamed) + " more errors)";
    return text;
  }

 private:
  static std::vector<GameObject*> Existing(const Scene& scene) {
    std::vector<GameObject*> existing;
    for (const auto& object : scene.objects())
      if (!object->removed()) existing.push_back(object.get());
    return existing;
  }

  // Each member gets its own Attempt, so one that fails does not keep the others from being set.
  // The first pass takes everything except record links, the second only the links.
  void SetLateMembers() {
    // Links go last: they point into lists that other late members fill.
    for (int pass = 0; pass < 2; ++pass)
      for (const LateMember& late : late_)
        if (IsRecordLink(*late.json) == (pass == 1))
          Attempt(
              [&] { reader_.SetMember(late.component, *late.type, late.member, *late.json, late.place); });
    // Emptied because one builder may run this twice: ReapplySaved first reapplies the objects,
    // then sets the statics, and the first batch must not be written again.
    late_.clear();
  }

  /// Plain members at once; members naming objects, links and (when `bindEvents`) events later.
  void SetMembers(void* self, const TypeInfo& type, const Json& fields, const std::string& at,
                  const SameValue& same, bool bindEvents) {
    for (const auto& [member, value] : fields.items()) {
      std::string memberAt = at + "/" + PointerToken(member);
      void* owner = self;
      const TypeInfo* ownerType = &type;
      if (Component* screen = ScreenTaking(self, type, member)) {
        owner = screen;
        ownerType = &screen->Type();
      }
      const FieldInfo* field = ownerType->FindField(member);
      const bool event = ownerType->FindEvent(member) != nullptr;
      if (event && !bindEvents) continue;
      if (field && same && same(owner, *field, value)) continue;
      // Events and members naming objects wait until every object exists.
      // Plain fields go in first, before any event is bound, so a setter that
      // fires an event (a slider's value) cannot call into half-built objects.
      if (event || (field && SceneValueReader::NamesObjects(*field->type)) || (saved_ && IsRecordLink(value)))
        late_.push_back({static_cast<Component*>(owner), ownerType, member, &value, memberAt});
      else
        Attempt([&, owner, ownerType, &member = member, &value = value] {
          reader_.SetMember(owner, *ownerType, member, value, memberAt);
        });
    }
  }

  /// A game saved before a presenter took over the labels of a game component
  /// names them on the game component: they go to the presenter, which such a
  /// save lacks and gets here. Null for every member the component declares.
  Component* ScreenTaking(void* self, const TypeInfo& type, const std::string& member) {
    if (!saved_ || !self || type.category != TypeCategory::Component || type.FindField(member) ||
        type.FindEvent(member))
      return nullptr;
    auto* game = static_cast<Component*>(self);
    GameObject* object = game->gameObject();
    if (Component* screen = object->ScreenOf(*game))
      return screen->Type().FindField(member) ? screen : nullptr;
    for (const TypeInfo* candidate : ComponentRegistry::All())
      if (candidate->screenOf && type.IsA(*candidate->screenOf) && candidate->create &&
          candidate->FindField(member))
        return scene_.AddComponent(object, *candidate);
    return nullptr;
  }

  void ReapplyObject(const Json& json, size_t& next, const std::string& place, const SameValue& same) {
    if (next >= made_.size()) return;
    GameObject* object = made_[next++];
    if (object->removed()) return;
    if (auto position = json.find("position"); position != json.end())
      Attempt([&] {
        object->localPosition =
            std::get<Vector3>(reader_.Read(*position, {Kind::Vector3}, place + "/position").data);
      });
    if (auto scale = json.find("scale"); scale != json.end())
      Attempt([&] {
        object->SetScale(std::get<float>(reader_.Read(*scale, {Kind::Float}, place + "/scale").data));
      });
    if (auto rect = json.find("rect"); rect != json.end()) ReadRect(*rect, object, place + "/rect");
    if (auto components = json.find("components"); components != json.end())
      for (const auto& [typeName, fields] : components->items())
        if (const TypeInfo* type = ComponentRegistry::Find(typeName))
          if (Component* component = object->GetComponent(*type))
            SetMembers(component, *type, fields, place + "/components/" + PointerToken(typeName), same,
                       false);
    if (auto children = json.find("children"); children != json.end())
      for (size_t i = 0; i < children->size(); ++i)
        ReapplyObject((*children)[i], next, place + "/children/" + std::to_string(i), same);
    auto active = json.find("active");
    object->SetActive(active == json.end() || active->get<bool>());
  }

  // Gives lines such as "Main.json:/objects/0/name: expected a name ...". A single entry is enough
  // to make the build count as failed.
  void Error(const std::string& place, const std::string& message) {
    errors_.push_back(label_ + ":" + place + ": " + message);
  }

  // Runs one step and turns a SceneValueError into an error line, so the work goes on with the
  // next value. Other exceptions pass through to the caller.
  template <class F>
  void Attempt(F&& step) {
    try {
      step();
    } catch (const SceneValueError& e) {
      Error(e.place(), e.what());
    }
  }

  /// `depth`: 1 for a root object, one more for each parent above it.
  void BuildObject(const Json& json, GameObject* parent, const std::string& place, int depth) {
    if (!json.is_object()) {
      Error(place, "expected an object {\"name\": ...}");
      return;
    }
    if (depth > kObjectDepthLimit) {
      // A document built in memory is not bounded by the text reader; the builder bounds itself.
      Error(place, "objects nested deeper than " + std::to_string(kObjectDepthLimit));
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
        object->SetScale(std::get<float>(reader_.Read(*scale, {Kind::Float}, place + "/scale").data));
      });
    if (auto rect = json.find("rect"); rect != json.end()) ReadRect(*rect, object, place + "/rect");
    if (auto components = json.find("components"); components != json.end())
      AddComponents(*components, object, place + "/components");
    if (auto children = json.find("children"); children != json.end()) {
      if (!children->is_array()) {
        Error(place + "/children", "expected a list of objects");
      } else {
        for (size_t i = 0; i < children->size(); ++i)
          BuildObject((*children)[i], object, place + "/children/" + std::to_string(i), depth + 1);
      }
    }
  }

  void ReadRect(const Json& json, GameObject* object, const std::string& place) {
    object->isWidget = true;
    if (!json.is_object()) {
      Error(place, "expected {\"anchor\": [x,y], \"pivot\": [x,y], \"offset\": [x,y], \"size\": [x,y]}");
      return;
    }
    RectLayout rect = object->rect();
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
    object->SetRect(rect);
  }

  void AddComponents(const Json& json, GameObject* object, const std::string& place) {
    if (!json.is_object()) {
      Error(place, "expected {\"Type\": {fields}, ...}");
      return;
    }
    // The ordered JSON type keeps keys as written, so components are added in file order. The type
    // name is the key, which allows one component of each type per object.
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
      // Tested before the component is made, so a wrong value here leaves no half-filled component
      // on the object.
      if (!fields.is_object()) {
        Error(at, "expected a JSON object of " + typeName + "'s fields");
        continue;
      }
      Component* component = nullptr;
      // Making a component may throw. The exception becomes an error at this type's place, and the
      // remaining components are still tried.
      try {
        component = scene_.AddComponent(object, *type);
      } catch (const std::exception& e) {
        Error(at, std::string("cannot be made: ") + e.what());
        continue;
      }
      // The null `same` writes every field, and `true` queues the events for binding, which
      // happens only in this first build.
      SetMembers(component, *type, fields, at, nullptr, true);
    }
  }

  Scene& scene_;
  std::string label_;
  bool saved_;
  std::vector<GameObject*> made_;
  // Has to stay between made_ and reader_: members are set up in the order they are declared, the
  // context refers to made_, and the reader refers to the context.
  LoadContext context_;
  SceneValueReader reader_;
  std::vector<LateMember> late_;
  std::vector<std::string> errors_;
};

}  // namespace

// Makes the parser above, which is private to this unit, callable from other code with the same
// error wording.
bool ParseJsonFile(const std::string& label, const std::string& text, Json& out, std::string& error) {
  return ParseDocument(label, text, out, error);
}

// On success the objects exist but are not alive, and `made` lists them parent first; the caller
// goes on from there and passes the same list to ReapplySaved. On failure they are discarded and
// `made` is empty, so no pointer to a dropped object is handed out.
LoadResult SceneLoader::BuildSaved(Engine& engine, const std::string& label, const Json& objects,
                                   std::vector<GameObject*>& made) {
  Scene& scene = engine.scene();
  SceneBuilder builder(scene, label, true);
  bool ok = builder.BuildObjects(objects);
  made = builder.made();
  if (ok) return {};
  scene.Discard(made);
  made.clear();
  return {false, builder.Errors()};
}

LoadResult SceneLoader::BuildScene(Engine& engine, const std::string& sceneName,
                                   std::vector<GameObject*>& made) {
  made.clear();
  std::string text;
  LoadResult read = ReadSceneFile(sceneName, text);
  if (!read.ok) return read;
  std::string error;
  const std::string label = sceneName + ".json";
  const std::shared_ptr<const Json> doc = ParsedScenes::Parse(label, text, error);
  if (!doc) return {false, error};
  SceneBuilder builder(engine.scene(), label);
  if (!builder.Build(*doc)) {
    engine.scene().Discard(builder.made());
    return {false, builder.Errors()};
  }
  made = builder.made();
  return {};
}

// `made` must be the list BuildSaved returned, in the same order. The objects are live by now, so
// a failure undoes nothing: values written before or after the faulty one stay, and the result
// only reports the errors.
LoadResult SceneLoader::ReapplySaved(Engine& engine, const std::string& label, const Json& objects,
                                     const Json* statics, const std::vector<GameObject*>& made,
                                     const SameValue& same) {
  SceneBuilder builder(engine.scene(), label, true);
  builder.Adopt(made);
  bool ok = builder.Reapply(objects, same);
  // SetStatics stands before `&& ok` so that it runs even when the objects had errors, and both
  // sets of errors are returned together.
  if (statics) ok = builder.SetStatics(*statics, same) && ok;
  if (ok) return {};
  return {false, builder.Errors()};
}

std::string SceneLoader::CheckSceneName(const std::string& sceneName) {
  return SceneProblem(sceneName);
}

// `text` is meaningful only when the result is ok. Reading can still fail after the file was found
// to exist, so that exception is turned into a refused result as well.
LoadResult SceneLoader::ReadSceneFile(const std::string& sceneName, std::string& text) {
  if (std::string problem = SceneProblem(sceneName); !problem.empty()) return {false, problem};
  try {
    text = Files::ReadAll(Files::Join(ScenesFolder(), sceneName + ".json"));
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
  return {};
}

void SceneLoader::ParseAhead(const std::string& sceneName) {
  std::string text, error;
  if (ReadSceneFile(sceneName, text).ok) ParsedScenes::Parse(sceneName + ".json", text, error);
}

LoadResult SceneLoader::Load(Engine& engine, const std::string& sceneName) {
  std::string text;
  LoadResult read = ReadSceneFile(sceneName, text);
  if (!read.ok) return read;
  return LoadText(engine, sceneName + ".json", text);
}

LoadResult SceneLoader::LoadText(Engine& engine, const std::string& fileLabel, const std::string& json) {
  std::string error;
  const std::shared_ptr<const Json> doc = ParsedScenes::Parse(fileLabel, json, error);
  if (!doc) return {false, error};

  Scene& scene = engine.scene();
  SceneBuilder builder(scene, fileLabel);
  if (!builder.Build(*doc)) {
    // Nothing of a refused file stays, and none of its hooks ever ran.
    scene.Discard(builder.made());
    return {false, builder.Errors()};
  }
  scene.BringAlive(builder.made());
  return {};
}

// An empty result means failure, with the reason in `error`; a list that was read has at least one
// name. One bad entry refuses the whole list, and only the first problem is reported.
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
  // Sets the error and returns the empty list, so each check can leave in one statement.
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
    // Every listed scene must have its file, so a missing one shows up when the list is read and
    // not when the game first changes to it.
    if (std::string problem = SceneProblem(name); !problem.empty()) return fail(place, problem);
    // ["Menu", "Level", "Menu"] fails at "/scenes/2". The accepted names keep the order of the
    // file, which decides the scene that opens first.
    if (std::find(names.begin(), names.end(), name) != names.end())
      return fail(place, name + " is listed twice");
    names.push_back(name);
  }
  return names;
}

}  // namespace tl
