#include "runtime/snapshot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/random.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "runtime/signal.h"
#include "runtime/time.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

const char* const kLabel = "saved game";

/// Object numbers of one snapshot: depth first from the roots in scene order,
/// the order in which the loader makes them again.
class Numbering {
 public:
  explicit Numbering(const Scene& scene) {
    for (const auto& object : scene.objects())
      if (!object->parent() && !object->removed()) Visit(object.get());
  }

  /// The objects a saved game made, numbered as it numbered them.
  explicit Numbering(const std::vector<GameObject*>& made) {
    for (const GameObject* object : made) {
      numbers_[object] = static_cast<int>(objects_.size());
      objects_.push_back(object);
    }
  }

  const std::vector<const GameObject*>& objects() const { return objects_; }
  /// The number of a live object, -1 for none or one that is gone.
  int NumberOf(const GameObject* object) const {
    auto it = numbers_.find(object);
    return it == numbers_.end() ? -1 : it->second;
  }
  std::string Name(const GameObject* object) const {
    int n = NumberOf(object);
    return n < 0 ? std::string() : "#" + std::to_string(n);
  }

 private:
  void Visit(const GameObject* object) {
    if (object->removed()) return;
    numbers_[object] = static_cast<int>(objects_.size());
    objects_.push_back(object);
    for (const GameObject* child : object->children()) Visit(child);
  }

  std::vector<const GameObject*> objects_;
  std::map<const GameObject*, int> numbers_;
};

/// Where a record that a list owns sits, for the links that point at it.
struct RecordHome {
  int object;
  std::string type, field;
  size_t index;
};

Json FloatJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

Json Vector(Vector3 v) {
  return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

Json Pair(Vector2 v) {
  return Json::array({FloatJson(v.x), FloatJson(v.y)});
}

/// Writes values as the scene loader reads them, naming objects by number.
class ValueWriter {
 public:
  explicit ValueWriter(const Numbering& numbering) : numbering_(numbering) {}

  /// Every record held in a list of a component, so a field pointing at one
  /// is written as a link rather than as a loose copy.
  void FindRecordHomes() {
    for (const GameObject* object : numbering_.objects())
      for (const auto& c : object->components()) {
        if (c->addedLive_) continue;
        const TypeInfo& type = c->Type();
        for (const FieldInfo& field : type.fields) {
          if (field.type.kind != Kind::List || !field.type.element ||
              field.type.element->kind != Kind::Record)
            continue;
          Value list = field.get(c.get());
          const auto& elements = std::get<ValueList>(list.data);
          for (size_t i = 0; i < elements.size(); ++i)
            if (auto* r = std::get_if<RecordRef>(&elements[i].data); r && r->ptr)
              homes_[r->ptr] = {numbering_.NumberOf(object), type.name, field.name, i};
        }
      }
  }

  Json Write(const Value& value, bool inList = false) const {
    switch (value.type.kind) {
      case Kind::Bool:
        return std::get<bool>(value.data);
      case Kind::Int:
        return std::get<int32_t>(value.data);
      case Kind::Float:
        return FloatJson(std::get<float>(value.data));
      case Kind::Text:
      case Kind::DataAsset: {
        const auto& text = std::get<OptText>(value.data);
        return text ? Json(*text) : Json(nullptr);
      }
      case Kind::Enum:
        return value.type.enumInfo->NameOf(std::get<int32_t>(value.data));
      case Kind::Color: {
        Color c = std::get<Color>(value.data);
        return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
      }
      case Kind::Vector3:
        return Vector(std::get<Vector3>(value.data));
      case Kind::Object:
        return Reference(std::get<GameObject*>(value.data));
      case Kind::Component: {
        const Component* c = std::get<Component*>(value.data);
        // A component made by code is made again by its maker, not by the file.
        if (!c || c->addedLive_) return nullptr;
        return Reference(c->gameObject());
      }
      case Kind::Sprite: {
        const auto& name = std::get<Sprite>(value.data).name;
        return name.empty() ? Json(nullptr) : Json(name);
      }
      case Kind::AudioClip: {
        const auto& name = std::get<AudioClip>(value.data).name;
        return name.empty() ? Json(nullptr) : Json(name);
      }
      case Kind::List: {
        Json list = Json::array();
        for (const Value& element : std::get<ValueList>(value.data)) list.push_back(Write(element, true));
        return list;
      }
      case Kind::Record:
        return Record(std::get<RecordRef>(value.data), inList);
      case Kind::Void:
        break;
    }
    return nullptr;
  }

  /// The declared fields and events of a component or record.
  Json Members(void* self, const TypeInfo& type) const {
    Json members = Json::object();
    for (const FieldInfo& field : type.fields)
      if (field.set) members[field.name] = Write(field.get(self));
    for (const EventInfo& event : type.events) {
      const Signal& signal = *event.access(self);
      if (signal.bindings.empty()) continue;
      Json calls = Json::array();
      for (const Binding& binding : signal.bindings)
        if (std::string call = Call(binding); !call.empty()) calls.push_back(call);
      members[event.name] = std::move(calls);
    }
    return members;
  }

 private:
  Json Reference(const GameObject* object) const {
    std::string name = numbering_.Name(object);
    return name.empty() ? Json(nullptr) : Json(name);
  }

  Json Record(const RecordRef& record, bool inList) const {
    if (!record.ptr) return nullptr;
    if (!inList) {
      auto home = homes_.find(record.ptr);
      if (home != homes_.end())
        return {{"$link", "#" + std::to_string(home->second.object)},
                {"type", home->second.type},
                {"field", home->second.field},
                {"index", home->second.index}};
    }
    return Members(record.ptr, *record.type);
  }

  /// "#12:Type.Operation(args)", or empty for a binding to something gone.
  std::string Call(const Binding& binding) const {
    const Component* target = binding.target.get();
    std::string object = target ? numbering_.Name(target->gameObject()) : "";
    if (object.empty() || !binding.operation) return {};
    std::string args;
    for (const Value& arg : binding.args) args += (args.empty() ? "" : ",") + Write(arg).dump();
    return object + ":" + target->Type().name + "." + binding.operation->name + "(" + args + ")";
  }

  const Numbering& numbering_;
  std::map<const void*, RecordHome> homes_;
};

Json ObjectJson(const GameObject& object, const ValueWriter& writer) {
  Json json = {{"name", object.name}};
  if (!object.tag.empty()) json["tag"] = object.tag;
  if (!object.active()) json["active"] = false;
  if (object.localPosition != Vector3{}) json["position"] = Vector(object.localPosition);
  if (object.scale != 1) json["scale"] = FloatJson(object.scale);
  if (object.isWidget)
    json["rect"] = {{"anchor", Pair(object.rect.anchor)},
                    {"pivot", Pair(object.rect.pivot)},
                    {"offset", Pair(object.rect.offset)},
                    {"size", Pair(object.rect.size)},
                    {"stretch", object.rect.stretch}};
  Json components = Json::object();
  for (const auto& c : object.components())
    if (!c->addedLive_) components[c->Type().name] = writer.Members(c.get(), c->Type());
  if (!components.empty()) json["components"] = std::move(components);
  Json children = Json::array();
  for (const GameObject* child : object.children())
    if (!child->removed()) children.push_back(ObjectJson(*child, writer));
  if (!children.empty()) json["children"] = std::move(children);
  return json;
}

/// Static services that hold game state; the clock has its own entry, and the
/// device and the text store belong to the app rather than to one game.
bool SavesStatics(const TypeInfo& type) {
  return type.category == TypeCategory::StaticService && type.name != "Time" && type.name != "Device" &&
         type.name != "Language";
}

Json StaticsJson(const ValueWriter& writer) {
  Json statics = Json::object();
  for (const TypeInfo* type : ComponentRegistry::All()) {
    if (!SavesStatics(*type)) continue;
    Json fields = writer.Members(nullptr, *type);
    if (!fields.empty()) statics[type->name] = std::move(fields);
  }
  return statics;
}

/// The index of a component among its object's.
int IndexOn(const Component* component) {
  const auto& all = component->gameObject()->components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == component) return static_cast<int>(i);
  return -1;
}

Json PhysicsJson(const Engine& engine, const Numbering& numbering) {
  const Physics& physics = engine.physics();
  Json bodies = Json::array();
  std::map<uint32_t, int> shapeOwners;
  for (const GameObject* object : numbering.objects()) {
    int number = numbering.NumberOf(object);
    if (auto* box = object->GetComponent<BoxCollider2D>(); box && box->shape())
      shapeOwners[box->shape()] = number;
    auto* rb = object->GetComponent<RigidBody2D>();
    Physics::BodyMotion m;
    if (!rb || !physics.GetMotion(rb->handle(), m)) continue;
    bodies.push_back({{"object", number},
                      {"place", Json::array({FloatJson(m.x), FloatJson(m.y), FloatJson(m.angle)})},
                      {"motion", Json::array({FloatJson(m.vx), FloatJson(m.vy), FloatJson(m.spin)})},
                      {"awake", m.awake},
                      {"synced", Vector(m.synced)}});
  }
  Json contacts = Json::array();
  for (const Physics::Touching& t : physics.TouchingContacts()) {
    auto a = shapeOwners.find(t.shapeA), b = shapeOwners.find(t.shapeB);
    if (a == shapeOwners.end() || b == shapeOwners.end()) continue;
    Json points = Json::array();
    for (const Physics::PointPush& p : t.points)
      points.push_back(Json::array({p.id, FloatJson(p.normal), FloatJson(p.tangent)}));
    contacts.push_back({{"a", a->second}, {"b", b->second}, {"points", std::move(points)}});
  }
  return {
      {"pending", physics.pendingTime()}, {"bodies", std::move(bodies)}, {"contacts", std::move(contacts)}};
}

// --- reading back ---

/// A saved game that does not hold together; the message says where.
struct Refused {
  std::string message;
};

const Json& Member(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object()) throw Refused{where + ": expected a JSON object"};
  auto it = object.find(key);
  if (it == object.end()) throw Refused{where + ": \"" + key + "\" is missing"};
  return *it;
}

float FloatOf(const Json& json, const std::string& where) {
  if (json.is_string()) {
    const auto& word = json.get_ref<const std::string&>();
    if (word == "Infinity") return INFINITY;
    if (word == "-Infinity") return -INFINITY;
    if (word == "NaN") return NAN;
  }
  if (!json.is_number()) throw Refused{where + ": expected a number"};
  return json.get<float>();
}

size_t IndexOf(const Json& json, size_t limit, const std::string& where) {
  if (!json.is_number_unsigned() || json.get<uint64_t>() >= limit)
    throw Refused{where + ": expected an object number below " + std::to_string(limit)};
  return json.get<size_t>();
}

Vector3 VectorOf(const Json& json, const std::string& where) {
  if (!json.is_array() || json.size() != 3) throw Refused{where + ": expected [x,y,z]"};
  return {FloatOf(json[0], where), FloatOf(json[1], where), FloatOf(json[2], where)};
}

/// What the saved game says beyond its objects, read and checked in full
/// before anything in the engine changes.
struct SavedState {
  std::string scene;
  float time = 0, deltaTime = 0, timeScale = 1;
  std::string random;
  std::vector<size_t> order;
  std::vector<size_t> persistent;
  std::vector<std::pair<size_t, size_t>> unstarted;
  struct Timer {
    size_t object, component;
    float remaining, interval;
  };
  std::vector<Timer> timers;
  double pendingPhysics = 0;
  struct Body {
    size_t object;
    Physics::BodyMotion motion;
  };
  std::vector<Body> bodies;
  struct Contact {
    size_t a, b;
    std::vector<Physics::PointPush> points;
  };
  std::vector<Contact> contacts;
};

std::vector<size_t> Indices(const Json& list, size_t limit, const std::string& where) {
  if (!list.is_array()) throw Refused{where + ": expected a list of object numbers"};
  std::vector<size_t> indices;
  for (const Json& n : list) indices.push_back(IndexOf(n, limit, where));
  return indices;
}

SavedState ReadState(const Json& saved, size_t objectCount) {
  SavedState s;
  const Json& scene = Member(saved, "scene", "/saved");
  if (!scene.is_string()) throw Refused{"/saved/scene: expected a scene name"};
  s.scene = scene.get<std::string>();
  const Json& clock = Member(saved, "clock", "/saved");
  s.time = FloatOf(Member(clock, "time", "/saved/clock"), "/saved/clock/time");
  s.deltaTime = FloatOf(Member(clock, "deltaTime", "/saved/clock"), "/saved/clock/deltaTime");
  s.timeScale = FloatOf(Member(clock, "timeScale", "/saved/clock"), "/saved/clock/timeScale");
  if (!(s.timeScale >= 0) || !std::isfinite(s.timeScale) || !std::isfinite(s.time))
    throw Refused{"/saved/clock: the clock and speed must be finite, the speed not below 0"};
  const Json& random = Member(saved, "random", "/saved");
  if (!random.is_string()) throw Refused{"/saved/random: expected the generator's state"};
  s.random = random.get<std::string>();

  s.order = Indices(Member(saved, "order", "/saved"), objectCount, "/saved/order");
  std::set<size_t> distinct(s.order.begin(), s.order.end());
  if (s.order.size() != objectCount || distinct.size() != objectCount)
    throw Refused{"/saved/order: expected every object number once"};
  s.persistent = Indices(Member(saved, "persistent", "/saved"), objectCount, "/saved/persistent");

  const Json& unstarted = Member(saved, "unstarted", "/saved");
  if (!unstarted.is_array()) throw Refused{"/saved/unstarted: expected a list"};
  for (const Json& pair : unstarted) {
    if (!pair.is_array() || pair.size() != 2) throw Refused{"/saved/unstarted: expected [object, component]"};
    s.unstarted.emplace_back(IndexOf(pair[0], objectCount, "/saved/unstarted"),
                             IndexOf(pair[1], SIZE_MAX, "/saved/unstarted"));
  }
  const Json& timers = Member(saved, "timers", "/saved");
  if (!timers.is_array()) throw Refused{"/saved/timers: expected a list"};
  for (const Json& t : timers) {
    const std::string at = "/saved/timers";
    s.timers.push_back({IndexOf(Member(t, "object", at), objectCount, at),
                        IndexOf(Member(t, "component", at), SIZE_MAX, at),
                        FloatOf(Member(t, "remaining", at), at), FloatOf(Member(t, "interval", at), at)});
  }

  const Json& physics = Member(saved, "physics", "/saved");
  const Json& pending = Member(physics, "pending", "/saved/physics");
  if (!pending.is_number() || pending.get<double>() < 0 || pending.get<double>() > 1)
    throw Refused{"/saved/physics/pending: expected a number from 0 to 1"};
  s.pendingPhysics = pending.get<double>();
  const std::string bodiesAt = "/saved/physics/bodies";
  const Json& bodies = Member(physics, "bodies", "/saved/physics");
  if (!bodies.is_array()) throw Refused{bodiesAt + ": expected a list"};
  for (const Json& b : bodies) {
    Vector3 place = VectorOf(Member(b, "place", bodiesAt), bodiesAt);
    Vector3 motion = VectorOf(Member(b, "motion", bodiesAt), bodiesAt);
    const Json& awake = Member(b, "awake", bodiesAt);
    if (!awake.is_boolean()) throw Refused{bodiesAt + ": expected \"awake\": true or false"};
    Physics::BodyMotion m{
        place.x,  place.y,  place.z,           motion.x,
        motion.y, motion.z, awake.get<bool>(), VectorOf(Member(b, "synced", bodiesAt), bodiesAt)};
    s.bodies.push_back({IndexOf(Member(b, "object", bodiesAt), objectCount, bodiesAt), m});
  }
  const std::string contactsAt = "/saved/physics/contacts";
  const Json& contacts = Member(physics, "contacts", "/saved/physics");
  if (!contacts.is_array()) throw Refused{contactsAt + ": expected a list"};
  for (const Json& c : contacts) {
    SavedState::Contact contact{IndexOf(Member(c, "a", contactsAt), objectCount, contactsAt),
                                IndexOf(Member(c, "b", contactsAt), objectCount, contactsAt),
                                {}};
    const Json& points = Member(c, "points", contactsAt);
    if (!points.is_array()) throw Refused{contactsAt + ": expected a list of points"};
    for (const Json& p : points) {
      if (!p.is_array() || p.size() != 3 || !p[0].is_number_unsigned() || p[0].get<uint64_t>() > UINT32_MAX)
        throw Refused{contactsAt + ": expected points [id, push, sideways push]"};
      contact.points.push_back({p[0].get<uint32_t>(), FloatOf(p[1], contactsAt), FloatOf(p[2], contactsAt)});
    }
    s.contacts.push_back(std::move(contact));
  }
  return s;
}

/// Checks that the static services and their fields exist, so a refusal comes before any change.
void CheckStatics(const Json& statics) {
  if (!statics.is_object()) throw Refused{"/statics: expected {\"Service\": {fields}}"};
  for (const auto& [name, fields] : statics.items()) {
    const TypeInfo* type = ComponentRegistry::Find(name);
    if (!type || !SavesStatics(*type) || !fields.is_object())
      throw Refused{"/statics/" + name + ": not a static service a game saves"};
    for (const auto& [field, value] : fields.items())
      if (const FieldInfo* f = type->FindField(field); !f || !f->set)
        throw Refused{"/statics/" + name + "/" + field + ": no such field"};
  }
}

/// The restore's own steps once the saved objects are built: nothing here can
/// refuse any more except the loader's second pass, which read the same values.
class Restorer {
 public:
  Restorer(Engine& engine, const SavedState& state, std::vector<GameObject*> made)
      : engine_(engine), scene_(engine.scene()), state_(state), made_(std::move(made)) {}

  bool Run(const Json& objects, const Json& statics, std::string& error) {
    engine_.CancelSceneChange();
    scene_.RemoveAllBut(made_);
    std::vector<GameObject*> order;
    for (size_t n : state_.order) order.push_back(made_[n]);
    scene_.Arrange(order);
    for (size_t n : state_.persistent) scene_.MarkPersistent(made_[n]);
    scene_.SetName(state_.scene);
    Time::SetSceneClock(state_.time, state_.deltaTime);
    Time::SetTimeScale(state_.timeScale);

    LoadResult again;
    {
      // Hooks set up what is not data (single instances, bodies, listeners);
      // their events would only repeat what already happened.
      Signal::Mute mute;
      scene_.BringAlive(made_);
      StartWhatHadStarted();
      ValueWriter writer(*numbering_);
      writer.FindRecordHomes();
      again = SceneLoader::ReapplySaved(engine_, kLabel, objects, &statics, made_,
                                        [&](void* self, const FieldInfo& field, const Json& saved) {
                                          return writer.Write(field.get(self)) == saved;
                                        });
    }
    RestoreTimers();
    RestorePhysics();
    Random::SetState(state_.random);
    // Whatever the hooks spawned is not part of the saved game, which holds its own copies.
    scene_.RemoveAllBut(made_);
    if (!again.ok) error = again.error;
    return again.ok;
  }

 private:
  void StartWhatHadStarted() {
    std::set<std::pair<size_t, size_t>> unstarted(state_.unstarted.begin(), state_.unstarted.end());
    std::map<const GameObject*, size_t> numbers;
    for (size_t i = 0; i < made_.size(); ++i) numbers[made_[i]] = i;
    // In scene order, as the frame starts them.
    std::vector<std::shared_ptr<GameObject>> objects = scene_.objects();
    for (const auto& object : objects) {
      auto number = numbers.find(object.get());
      if (number == numbers.end() || object->removed()) continue;
      const auto components = object->components();
      for (size_t k = 0; k < components.size(); ++k)
        if (!components[k]->addedLive_ && !unstarted.count({number->second, k}))
          scene_.StartNow(components[k].get());
    }
    numbering_ = std::make_unique<Numbering>(made_);
  }

  void RestoreTimers() {
    std::vector<Scene::TimerState> saved;
    for (const SavedState::Timer& t : state_.timers) {
      GameObject* object = made_[t.object];
      if (t.component >= object->components().size()) continue;
      saved.push_back({object->components()[t.component].get(), t.remaining, t.interval});
    }
    for (const Scene::TimerState& lost : scene_.RestoreTimers(saved))
      Log::Error("saved game: a timer of " + lost.owner->gameObject()->name + ":" + lost.owner->Type().name +
                 " was not asked for again and is dropped");
  }

  void RestorePhysics() {
    Physics& physics = engine_.physics();
    for (const SavedState::Body& body : state_.bodies)
      if (auto* rb = made_[body.object]->GetComponent<RigidBody2D>())
        physics.SetMotion(rb->handle(), body.motion);
    std::vector<Physics::Touching> contacts;
    for (const SavedState::Contact& c : state_.contacts) {
      auto* a = made_[c.a]->GetComponent<BoxCollider2D>();
      auto* b = made_[c.b]->GetComponent<BoxCollider2D>();
      if (a && b) contacts.push_back({a->shape(), b->shape(), c.points});
    }
    physics.RestoreContacts(contacts);
    physics.SetPendingTime(state_.pendingPhysics);
  }

  Engine& engine_;
  Scene& scene_;
  const SavedState& state_;
  std::vector<GameObject*> made_;
  std::unique_ptr<Numbering> numbering_;
};

}  // namespace

Snapshot Snapshot::Take(const Engine& engine) {
  const Scene& scene = engine.scene();
  Numbering numbering(scene);
  ValueWriter writer(numbering);
  writer.FindRecordHomes();

  Json objects = Json::array();
  for (const auto& object : scene.objects())
    if (!object->parent() && !object->removed()) objects.push_back(ObjectJson(*object, writer));

  Json order = Json::array(), persistent = Json::array(), unstarted = Json::array(), timers = Json::array();
  for (const auto& object : scene.objects()) {
    int number = numbering.NumberOf(object.get());
    if (number < 0) continue;
    order.push_back(number);
    if (!object->parent() && object->persistent()) persistent.push_back(number);
    const auto& components = object->components();
    for (size_t k = 0; k < components.size(); ++k)
      if (!components[k]->started_ && !components[k]->addedLive_)
        unstarted.push_back(Json::array({number, k}));
  }
  for (const Scene::TimerState& t : scene.Timers()) {
    int number = numbering.NumberOf(t.owner->gameObject());
    if (number < 0) continue;
    timers.push_back({{"object", number},
                      {"component", IndexOn(t.owner)},
                      {"remaining", FloatJson(t.remaining)},
                      {"interval", FloatJson(t.interval)}});
  }

  Snapshot snapshot;
  snapshot.document_ = {{"saved",
                         {{"scene", scene.name()},
                          {"clock",
                           {{"time", FloatJson(Time::time())},
                            {"deltaTime", FloatJson(Time::deltaTime())},
                            {"timeScale", FloatJson(Time::timeScale())}}},
                          {"random", Random::State()},
                          {"order", std::move(order)},
                          {"persistent", std::move(persistent)},
                          {"unstarted", std::move(unstarted)},
                          {"timers", std::move(timers)},
                          {"physics", PhysicsJson(engine, numbering)}}},
                        {"statics", StaticsJson(writer)},
                        {"objects", std::move(objects)}};
  return snapshot;
}

bool Snapshot::Restore(Engine& engine, const Snapshot& snapshot, std::string& error) {
  const Json& doc = snapshot.document_;
  SavedState state;
  try {
    if (!doc.is_object()) throw Refused{"expected a saved game"};
    const Json& objects = Member(doc, "objects", "");
    const Json& statics = Member(doc, "statics", "");
    CheckStatics(statics);
    if (!objects.is_array()) throw Refused{"/objects: expected a list of objects"};
    // Checked before the loader builds anything, with an upper bound on the count.
    size_t declaredCount = Member(Member(doc, "saved", ""), "order", "/saved").size();
    state = ReadState(doc["saved"], declaredCount);
    if (std::string problem = SceneLoader::CheckSceneName(state.scene); !problem.empty())
      throw Refused{"/saved/scene: " + problem};
    std::vector<GameObject*> made;
    LoadResult built = SceneLoader::BuildSaved(engine, kLabel, objects, made);
    if (!built.ok) throw Refused{built.error};
    if (made.size() != declaredCount) {
      engine.scene().Discard(made);
      throw Refused{"/saved/order: the saved game has " + std::to_string(made.size()) +
                    " objects but orders " + std::to_string(declaredCount)};
    }
    for (const auto& [object, component] : state.unstarted)
      if (component >= made[object]->components().size()) {
        engine.scene().Discard(made);
        throw Refused{"/saved/unstarted: object " + std::to_string(object) + " has no component " +
                      std::to_string(component)};
      }
    std::string probe = Random::State();
    bool randomOk = Random::SetState(state.random);
    Random::SetState(probe);
    if (!randomOk) {
      engine.scene().Discard(made);
      throw Refused{"/saved/random: not a state of the random generator"};
    }
    Restorer restorer(engine, state, std::move(made));
    return restorer.Run(objects, statics, error);
  } catch (const Refused& refused) {
    error =
        refused.message.rfind(kLabel, 0) == 0 ? refused.message : std::string(kLabel) + ":" + refused.message;
    return false;
  }
}

std::string Snapshot::Text() const {
  return document_.dump();
}

bool Snapshot::FromText(const std::string& text, Snapshot& out, std::string& error) {
  Json doc;
  if (!ParseJsonFile(kLabel, text, doc, error)) return false;
  if (!doc.is_object() || !doc.contains("saved") || !doc.contains("objects")) {
    error = std::string(kLabel) + ": not a saved game (no \"saved\" and \"objects\")";
    return false;
  }
  out.document_ = std::move(doc);
  return true;
}

std::string Snapshot::sceneName() const {
  auto saved = document_.find("saved");
  if (saved == document_.end() || !saved->contains("scene") || !(*saved)["scene"].is_string()) return {};
  return (*saved)["scene"].get<std::string>();
}

float Snapshot::gameTime() const {
  try {
    return FloatOf(document_.at("saved").at("clock").at("time"), "");
  } catch (...) {
    return 0;
  }
}

std::vector<std::string> DescribeState(const Engine& engine) {
  const Scene& scene = engine.scene();
  Numbering numbering(scene);
  ValueWriter writer(numbering);
  std::vector<std::string> lines;
  lines.push_back("clock " + FloatJson(Time::time()).dump() + " speed " +
                  FloatJson(Time::timeScale()).dump());
  for (const auto& object : scene.objects()) {
    std::string id = numbering.Name(object.get());
    if (id.empty()) continue;
    lines.push_back(id + " " + object->name + (object->active() ? " shown " : " hidden ") +
                    Vector(object->localPosition).dump() + " " + FloatJson(object->scale).dump() + " " +
                    Pair(object->rect.offset).dump());
    for (const auto& c : object->components()) {
      if (c->addedLive_) continue;
      const TypeInfo& type = c->Type();
      for (const FieldInfo& field : type.fields)
        lines.push_back(id + " " + type.name + "." + field.name + " " +
                        writer.Write(field.get(c.get())).dump());
    }
  }
  // Last, so that a field that differs is named before the draws that followed it.
  lines.push_back("random " + std::to_string(StateHash({Random::State()})));
  return lines;
}

uint64_t StateHash(const std::vector<std::string>& lines) {
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& line : lines) {
    for (unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ '\n') * 1099511628211ull;
  }
  return hash;
}

}  // namespace tl
