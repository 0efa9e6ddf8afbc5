#include "runtime/snapshot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "runtime/audio_output.h"
#include "runtime/audio_source.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/game_record.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/random.h"
#include "runtime/saved_state.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "runtime/signal.h"
#include "runtime/time.h"

namespace tl {

using Json = nlohmann::ordered_json;

/// A snapshot's text, and its document once read; copies share both (the
/// text never changes once written).
struct Snapshot::Shared {
  // Begins as an empty string rather than null, so Text() can dereference it on a snapshot that
  // was only default-made.
  std::shared_ptr<const std::string> text = std::make_shared<const std::string>();
  std::mutex lock;  // over the two below: ReadAhead's thread hands its document over
  // Null until the first read. A text that does not parse still sets the pointer, to a JSON null,
  // so it is not parsed again.
  std::shared_ptr<const Json> document;
  // Valid from ReadAhead until document() takes the result, since get() empties a future. A future
  // from std::async also waits in its destructor, so dropping the last copy of a snapshot during a
  // read blocks until that read ends.
  std::future<std::shared_ptr<const Json>> reading;
};

namespace {

// Starts the error messages; Labelled looks for it so that a message which already has it does not
// get it twice.
const char* const kLabel = "saved game";

/// Object numbers of one snapshot: depth first from the roots in scene order,
/// the order in which the loader makes them again.
class Numbering {
 public:
  /// `byPath`: name objects by their place in the tree rather than by number.
  explicit Numbering(const Scene& scene, bool byPath = false) {
    for (const auto& object : scene.objects())
      if (!object->parent() && !object->removed()) Visit(object.get());
    if (byPath) paths_ = ObjectPaths(objects_);
  }

  /// The objects a saved game made, numbered as it numbered them.
  explicit Numbering(const std::vector<GameObject*>& made) {
    // The position in the list becomes the number, so `made` must be in the order in which the
    // loader built the objects.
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
  std::string NameAt(int n) const {
    return n < 0 || static_cast<size_t>(n) >= objects_.size() ? std::string()
                                                              : Name(objects_[static_cast<size_t>(n)]);
  }
  /// The path of the n-th object, for a numbering by path.
  const std::string& PathAt(size_t n) const { return paths_[n]; }
  std::string Name(const GameObject* object) const {
    int n = NumberOf(object);
    if (n < 0) return {};
    return paths_.empty() ? "#" + std::to_string(n) : paths_[static_cast<size_t>(n)];
  }

 private:
  // An object takes its number before its children do: a root with children A and C, where A has a
  // child B, gives root 0, A 1, B 2, C 3. WriteObject and SameObjects rely on the same walk.
  void Visit(const GameObject* object) {
    if (object->removed()) return;
    numbers_[object] = static_cast<int>(objects_.size());
    objects_.push_back(object);
    for (const GameObject* child : object->children()) Visit(child);
  }

  std::vector<const GameObject*> objects_;
  std::unordered_map<const GameObject*, int> numbers_;
  std::vector<std::string> paths_;
};

/// Where a record that a list owns sits, for the links that point at it.
struct RecordHome {
  // The object's number, the component type, the list field and the position in it: together the
  // path that a "$link" spells out.
  int object;
  std::string type, field;
  size_t index;
};

Json DoubleJson(double f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

Json FloatJson(float f) {
  return DoubleJson(f);
}

Json Vector(Vector3 v) {
  return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

/// JSON written straight into text: a snapshot of the game scene has tens of
/// thousands of values, and a tree of them costs more than the game's frame.
class JsonText {
 public:
  // Keeps a reference to the caller's string and appends to it, so the string must outlive the
  // writer. Take also appends to that string directly between calls.
  explicit JsonText(std::string& out) : out_(out) {}

  void Null() { out_ += "null"; }
  void Bool(bool b) { out_ += b ? "true" : "false"; }
  void Int(int64_t i) { out_ += std::to_string(i); }
  /// Exactly the float: the shortest text of its double reads back as it, always as a number with a point.
  void Float(float f) {
    if (std::isnan(f)) return String("NaN");
    if (std::isinf(f)) return String(f > 0 ? "Infinity" : "-Infinity");
    // The view below points into this buffer, so it has to be copied into the output before the
    // method returns.
    char text[32];
    std::string_view written(text, WriteShortest(static_cast<double>(f), text, sizeof text));
    out_ += written;
    // A shortest text of "3" would be read back as an integer, so it becomes "3.0". One such as
    // "1e+20" already reads as a floating-point number and stays as it is.
    if (written.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  }
  // Escapes control characters, quotes and backslashes. Other bytes, UTF-8 sequences included,
  // pass through unchanged.
  void String(std::string_view text) {
    out_ += '"';
    size_t plain = 0;  // start of the run that needs no escape, appended whole
    for (size_t i = 0; i < text.size(); ++i) {
      // Where char is signed, the bytes of a UTF-8 sequence would be negative, fall under the 0x20
      // test and be escaped as control characters.
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      // For ab"c the loop stops at i = 2, appends "ab" and then the escaped quote, and sets plain
      // to 3; the append after the loop adds the "c".
      out_.append(text, plain, i - plain);
      char escaped[8];
      if (c < 0x20)
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      else
        std::snprintf(escaped, sizeof escaped, "\\%c", c);
      out_ += escaped;
      plain = i + 1;
    }
    out_.append(text, plain, text.size() - plain);
    out_ += '"';
  }
  void Floats(std::initializer_list<float> values) {
    Open('[');
    for (float f : values) {
      Next();
      Float(f);
    }
    Close(']');
  }

  // The new container has no elements yet, so its first Next writes no comma.
  void Open(char bracket) {
    out_ += bracket;
    first_ = true;
  }
  // The container just closed was itself an element of the one around it, so whatever follows
  // needs a comma. In [1,[2],3] this is what puts the comma before the 3.
  void Close(char bracket) {
    out_ += bracket;
    first_ = false;
  }
  /// Before each element of an array.
  void Next() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  /// Before each member of an object.
  void Key(std::string_view key) {
    // Key calls Next itself, so the value after it must be written without another Next, or a
    // comma would land between the colon and the value.
    Next();
    String(key);
    out_ += ':';
  }

 private:
  std::string& out_;
  // One flag serves every depth: Open sets it for the inner container, and Close leaves it false,
  // which is right for the outer one that now has at least one element.
  bool first_ = true;
};

/// Writes values as the scene loader reads them, naming objects by number.
class ValueWriter {
 public:
  // Until FindRecordHomes is called there are no homes, and records are written out in full
  // wherever they occur. DescribeState uses the writer that way.
  explicit ValueWriter(const Numbering& numbering) : numbering_(numbering) {}

  /// Every record held in a list of a component, so a field pointing at one
  /// is written as a link rather than as a loose copy.
  void FindRecordHomes() {
    for (const GameObject* object : numbering_.objects())
      for (const auto& c : object->components()) {
        // Components added by code while the game runs are not written, so a link into one of
        // their lists would point at nothing in the saved text.
        if (c->addedLive_) continue;
        const TypeInfo& type = c->Type();
        for (const FieldInfo& field : type.fields) {
          if (field.type->kind != Kind::List || !field.type->element ||
              field.type->element->kind != Kind::Record)
            continue;
          Value list = field.get(c.get());
          const auto& elements = std::get<ValueList>(list.data);
          // Null records are passed over. A record held by two lists keeps the home visited last,
          // because the assignment replaces the earlier one.
          for (size_t i = 0; i < elements.size(); ++i)
            if (auto* r = std::get_if<RecordRef>(&elements[i].data); r && r->ptr)
              homes_[r->ptr] = {numbering_.NumberOf(object), type.name, field.name, i};
        }
      }
  }

  // `inList` is true just for the direct elements of a list. It makes a record at its home come
  // out whole; without it the record would be written as a link to itself. Fields inside that
  // record go through Members, which passes false again, so they can still become links.
  void Write(const Value& value, JsonText& out, bool inList = false) const {
    switch (value.type->kind) {
      case Kind::Bool:
        return out.Bool(std::get<bool>(value.data));
      case Kind::Int:
        return out.Int(std::get<int32_t>(value.data));
      case Kind::Float:
        return out.Float(std::get<float>(value.data));
      case Kind::Text:
      case Kind::DataAsset: {
        const auto& text = std::get<OptText>(value.data);
        return text ? out.String(*text) : out.Null();
      }
      case Kind::Enum:
        // Enums are saved by name, not by number, and Same compares the name too.
        return out.String(value.type->enumInfo->NameOf(std::get<int32_t>(value.data)));
      case Kind::Color: {
        Color c = std::get<Color>(value.data);
        return out.Floats({c.r, c.g, c.b, c.a});
      }
      case Kind::Vector3: {
        Vector3 v = std::get<Vector3>(value.data);
        return out.Floats({v.x, v.y, v.z});
      }
      case Kind::Object:
        return Reference(std::get<GameObject*>(value.data), out);
      case Kind::Component: {
        // The text names only the object the component sits on, not the component itself.
        const Component* c = std::get<Component*>(value.data);
        // A component made by code is made again by its maker, not by the file.
        return c && !c->addedLive_ ? Reference(c->gameObject(), out) : out.Null();
      }
      case Kind::Sprite:
        return Name(std::get<Sprite>(value.data).name, out);
      case Kind::AudioClip:
        return Name(std::get<AudioClip>(value.data).name, out);
      case Kind::List:
        out.Open('[');
        for (const Value& element : std::get<ValueList>(value.data)) {
          out.Next();
          Write(element, out, true);
        }
        return out.Close(']');
      case Kind::Record:
        return Record(std::get<RecordRef>(value.data), out, inList);
      case Kind::Void:
        break;
    }
    out.Null();
  }

  /// Whether `saved` is what Write writes for `value`, read back: a restore
  /// asks this of every saved field, so it compares in place rather than
  /// writing the value out and reading it in again (records still do that).
  bool Same(const Value& value, const Json& saved) const {
    // Each case here mirrors the one in Write. When the written form of a kind changes, change
    // both, or a field that holds its saved value will be reported as different.
    switch (value.type->kind) {
      case Kind::Bool:
        return saved.is_boolean() && saved.get<bool>() == std::get<bool>(value.data);
      case Kind::Int:
        // Compared in 64 bits, so a saved number too large for the field cannot match by being cut
        // down: 4294967297 would become 1 as a 32-bit integer.
        return saved.is_number_integer() && saved.get<int64_t>() == std::get<int32_t>(value.data);
      case Kind::Float:
        return SameFloat(std::get<float>(value.data), saved);
      case Kind::Text:
      case Kind::DataAsset: {
        const auto& text = std::get<OptText>(value.data);
        // Absent text and empty text stay distinct: the first matches only null, the second only
        // "".
        return text ? SameText(*text, saved) : saved.is_null();
      }
      case Kind::Enum:
        return SameText(value.type->enumInfo->NameOf(std::get<int32_t>(value.data)), saved);
      case Kind::Color: {
        const Color c = std::get<Color>(value.data);
        return SameFloats({c.r, c.g, c.b, c.a}, saved);
      }
      case Kind::Vector3: {
        const Vector3 v = std::get<Vector3>(value.data);
        return SameFloats({v.x, v.y, v.z}, saved);
      }
      case Kind::Object:
        return SameName(numbering_.Name(std::get<GameObject*>(value.data)), saved);
      case Kind::Component: {
        const Component* c = std::get<Component*>(value.data);
        // A component made by code counts as an empty name and so matches null, just as Write puts
        // it.
        return SameName(c && !c->addedLive_ ? numbering_.Name(c->gameObject()) : "", saved);
      }
      case Kind::Sprite:
        return SameName(std::get<Sprite>(value.data).name, saved);
      case Kind::AudioClip:
        return SameName(std::get<AudioClip>(value.data).name, saved);
      case Kind::List: {
        const auto& elements = std::get<ValueList>(value.data);
        // The sizes are compared first, which also keeps saved[i] below within the array.
        if (!saved.is_array() || saved.size() != elements.size()) return false;
        for (size_t i = 0; i < elements.size(); ++i) {
          // A list's records are written whole, never as links: compare them as written.
          if (elements[i].type->kind == Kind::Record ? !SameAsWritten(elements[i], saved[i], true)
                                                     : !Same(elements[i], saved[i]))
            return false;
        }
        return true;
      }
      case Kind::Record:
        // Outside a list the record may have been written as a link, so the comparison uses the
        // link form whenever the record has a home.
        return SameAsWritten(value, saved, false);
      case Kind::Void:
        break;
    }
    return saved.is_null();
  }

  /// One value as text (for comparing and describing).
  std::string Text(const Value& value) const {
    std::string text;
    JsonText out(text);
    Write(value, out);
    return text;
  }

  /// The declared fields of a component that hold the game's state: not the
  /// screen's wiring (which labels and panels it writes), not event bindings.
  void StateMembers(void* self, const TypeInfo& type, JsonText& out) {
    stateOnly_ = true;
    out.Open('{');
    for (const FieldInfo& field : type.fields) {
      if (!field.set || !SavesField(type, field.name)) continue;
      Value value = field.get(self);
      if (Wiring(value)) continue;
      out.Key(field.name);
      Write(value, out);
    }
    out.Close('}');
  }

  /// The declared fields and events of a component or record, as one JSON object.
  void Members(void* self, const TypeInfo& type, JsonText& out) const {
    out.Open('{');
    for (const FieldInfo& field : type.fields) {
      if (!field.set) continue;
      out.Key(field.name);
      Write(field.get(self), out);
    }
    for (const EventInfo& event : type.events) {
      const Signal& signal = *event.access(self);
      if (signal.bindings.empty() || stateOnly_) continue;  // a record's calls are the scene's wiring
      out.Key(event.name);
      out.Open('[');
      for (const Binding& binding : signal.bindings)
        if (std::string call = Call(binding); !call.empty()) {
          out.Next();
          out.String(call);
        }
      out.Close(']');
    }
    out.Close('}');
  }

 private:
  /// A value that names the screen, or no object at all where the scene names one.
  static bool Wiring(const Value& value) {
    switch (value.type->kind) {
      case Kind::Object: {
        const GameObject* object = std::get<GameObject*>(value.data);
        return !object || IsScreenWiring(object, nullptr);
      }
      case Kind::Component:
        return value.type->typeInfo && IsScreenWiring(nullptr, value.type->typeInfo);
      case Kind::List:
        for (const Value& element : std::get<ValueList>(value.data))
          if (Wiring(element)) return true;
        return value.type->element && value.type->element->kind == Kind::Component &&
               value.type->element->typeInfo && IsScreenWiring(nullptr, value.type->element->typeInfo);
      default:
        return false;
    }
  }

  static bool SameText(const std::string& text, const Json& saved) {
    return saved.is_string() && saved.get_ref<const std::string&>() == text;
  }
  /// A name written as a string, or as null when empty.
  static bool SameName(const std::string& name, const Json& saved) {
    return name.empty() ? saved.is_null() : SameText(name, saved);
  }
  // NaN is unequal even to itself, so it is compared by its word. Finite values are compared as
  // doubles: 0.1f was written as 0.10000000149011612, and a plain 0.1 in the text would not match
  // it.
  static bool SameFloat(float f, const Json& saved) {
    if (std::isnan(f)) return SameText("NaN", saved);
    if (std::isinf(f)) return SameText(f > 0 ? "Infinity" : "-Infinity", saved);
    // Written as the shortest text of its double, which reads back as that double.
    return saved.is_number() && saved.get<double>() == static_cast<double>(f);
  }
  static bool SameFloats(std::initializer_list<float> values, const Json& saved) {
    // The length check keeps saved[i++] within the array.
    if (!saved.is_array() || saved.size() != values.size()) return false;
    size_t i = 0;
    for (float f : values)
      if (!SameFloat(f, saved[i++])) return false;
    return true;
  }
  // Parsing the freshly written text gives its numbers the same JSON types as the saved ones. An
  // ordered_json compares object members in sequence, so they must also come in the order in which
  // Members writes them.
  bool SameAsWritten(const Value& value, const Json& saved, bool inList) const {
    std::string text;
    JsonText out(text);
    Write(value, out, inList);
    return Json::parse(text) == saved;
  }

  void Reference(const GameObject* object, JsonText& out) const {
    std::string name = numbering_.Name(object);
    name.empty() ? out.Null() : out.String(name);
  }

  static void Name(const std::string& name, JsonText& out) { name.empty() ? out.Null() : out.String(name); }

  void Record(const RecordRef& record, JsonText& out, bool inList) const {
    if (!record.ptr) return out.Null();
    auto home = inList ? homes_.end() : homes_.find(record.ptr);
    if (home == homes_.end()) return Members(record.ptr, *record.type, out);
    out.Open('{');
    out.Key("$link");
    out.String(numbering_.NameAt(home->second.object));
    out.Key("type");
    out.String(home->second.type);
    out.Key("field");
    out.String(home->second.field);
    out.Key("index");
    out.Int(static_cast<int64_t>(home->second.index));
    out.Close('}');
  }

  /// "#12:Type.Operation(args)", or empty for a binding to something gone.
  std::string Call(const Binding& binding) const {
    // The target may have been removed since the binding was made; no target, no number or no
    // operation all give the empty string, which Members skips.
    const Component* target = binding.target.get();
    std::string object = target ? numbering_.Name(target->gameObject()) : "";
    if (object.empty() || !binding.operation) return {};
    std::string args;
    // Text always yields at least "null", so empty `args` can only mean the first argument. The
    // values 1 and "a" become 1,"a" between the brackets.
    for (const Value& arg : binding.args) args += (args.empty() ? "" : ",") + Text(arg);
    return object + ":" + target->Type().name + "." + binding.operation->name + "(" + args + ")";
  }

  const Numbering& numbering_;
  std::map<const void*, RecordHome> homes_;
  bool stateOnly_ = false;  // writing the state alone: no event bindings in records
};

void WriteObject(const GameObject& object, const ValueWriter& writer, JsonText& out) {
  out.Open('{');
  out.Key("name");
  out.String(object.name);
  if (!object.tag.empty()) {
    out.Key("tag");
    out.String(object.tag);
  }
  if (!object.active()) {
    out.Key("active");
    out.Bool(false);
  }
  if (object.localPosition != Vector3{}) {
    out.Key("position");
    out.Floats({object.localPosition.x, object.localPosition.y, object.localPosition.z});
  }
  if (object.scale() != 1) {
    out.Key("scale");
    out.Float(object.scale());
  }
  if (object.isWidget) {
    const RectLayout& r = object.rect();
    out.Key("rect");
    out.Open('{');
    const std::pair<const char*, Vector2> points[] = {
        {"anchor", r.anchor}, {"pivot", r.pivot}, {"offset", r.offset}, {"size", r.size}};
    for (const auto& [key, point] : points) {
      out.Key(key);
      out.Floats({point.x, point.y});
    }
    out.Key("stretch");
    out.Bool(r.stretch);
    out.Close('}');
  }
  out.Key("components");
  out.Open('{');
  for (const auto& c : object.components())
    if (!c->addedLive_) {
      out.Key(c->Type().name);
      writer.Members(c.get(), c->Type(), out);
    }
  out.Close('}');
  out.Key("children");
  out.Open('[');
  for (const GameObject* child : object.children())
    if (!child->removed()) {
      out.Next();
      WriteObject(*child, writer, out);
    }
  out.Close(']');
  out.Close('}');
}

/// Static services that hold game state; the clock has its own entry, and the
/// device and the text store belong to the app rather than to one game.
bool SavesStatics(const TypeInfo& type) {
  // Used for writing and for checking alike, so a service that is left out here is also refused
  // when a saved text names it.
  return type.category == TypeCategory::StaticService && type.name != "Time" && type.name != "Device" &&
         type.name != "Language";
}

void WriteStatics(const ValueWriter& writer, JsonText& out) {
  out.Open('{');
  for (const TypeInfo* type : ComponentRegistry::All()) {
    if (!SavesStatics(*type)) continue;
    out.Key(type->name);
    // A static service has no instance, hence the null `self`.
    writer.Members(nullptr, *type, out);
  }
  out.Close('}');
}

/// The index of a component among its object's.
int IndexOn(const Component* component) {
  // Counts components added by code as well, so the result is a place in the object's full list.
  // If the component is not found, the -1 that gets written is refused by IsIndex on reading back.
  const auto& all = component->gameObject()->components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == component) return static_cast<int>(i);
  return -1;
}

Json PhysicsJson(const Engine& engine, const Numbering& numbering) {
  const Physics& physics = engine.physics();
  Json bodies = Json::array();
  // Contacts are reported by shape, and shapes are handles of the running physics world. This map
  // turns them into object numbers, which still mean something after a restore.
  std::map<uint32_t, int> shapeOwners;
  for (const GameObject* object : numbering.objects()) {
    int number = numbering.NumberOf(object);
    if (auto* box = object->GetComponent<BoxCollider2D>(); box && box->shape())
      shapeOwners[box->shape()] = number;
    auto* rb = object->GetComponent<RigidBody2D>();
    Physics::BodyMotion m;
    // Objects without a body, and bodies that have no motion to report, get no entry.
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
    // A contact can be named only if both shapes belong to numbered objects; others are left out.
    if (a == shapeOwners.end() || b == shapeOwners.end()) continue;
    Json points = Json::array();
    for (const Physics::PointPush& p : t.points)
      points.push_back(Json::array({p.id, FloatJson(p.normal), FloatJson(p.tangent)}));
    contacts.push_back({{"a", a->second}, {"b", b->second}, {"points", std::move(points)}});
  }
  return {{"pending", physics.pendingTime()},
          {"still", physics.stillTime()},
          {"bodies", std::move(bodies)},
          {"contacts", std::move(contacts)}};
}

// --- reading back ---

/// A saved game that does not hold together; the message says where.
struct Refused {
  // Thrown by the checks and caught in Snapshot::Restore, where Labelled turns the message into
  // the error text. The message normally starts with the JSON path of the faulty part.
  std::string message;
};

// The reference returned points into the document, so the document must outlive it. `where` is the
// path of the enclosing object, not of the member.
const Json& Member(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object()) throw Refused{where + ": expected a JSON object"};
  auto it = object.find(key);
  if (it == object.end()) throw Refused{where + ": \"" + key + "\" is missing"};
  return *it;
}

double DoubleOf(const Json& json, const std::string& where) {
  if (json.is_string()) {
    const auto& word = json.get_ref<const std::string&>();
    if (word == "Infinity") return INFINITY;
    if (word == "-Infinity") return -INFINITY;
    if (word == "NaN") return NAN;
  }
  if (!json.is_number()) throw Refused{where + ": expected a number"};
  return json.get<double>();
}

float FloatOf(const Json& json, const std::string& where) {
  return static_cast<float>(DoubleOf(json, where));
}

/// A whole number from 0: unsigned as read back from text, or signed as a snapshot
/// fresh in memory holds what it wrote from an int.
bool IsIndex(const Json& json) {
  // Refuses -1, and also 3.0, which JSON reads as a floating-point number.
  return json.is_number_unsigned() || (json.is_number_integer() && json.get<int64_t>() >= 0);
}

// The limit is exclusive: with 5 objects, 4 is accepted and 5 refused. IsIndex runs first, so a
// negative number never reaches the unsigned read, where it would wrap to a huge value.
size_t IndexOf(const Json& json, size_t limit, const std::string& where) {
  if (!IsIndex(json) || json.get<uint64_t>() >= limit)
    throw Refused{where + ": expected an object number below " + std::to_string(limit)};
  return json.get<size_t>();
}

Vector3 VectorOf(const Json& json, const std::string& where) {
  // The length is checked before the three elements are read by index.
  if (!json.is_array() || json.size() != 3) throw Refused{where + ": expected [x,y,z]"};
  return {FloatOf(json[0], where), FloatOf(json[1], where), FloatOf(json[2], where)};
}

/// What the saved game says beyond its objects, read and checked in full
/// before anything in the engine changes.
struct SavedState {
  std::string scene;
  double time = 0;  // the clock is a double: a float one stops after 2^18 s
  float deltaTime = 0, timeScale = 1;
  std::string random;
  // Object numbers in scene order, which can differ from the depth-first order of the numbers
  // themselves. ReadState makes sure that each number occurs exactly once.
  std::vector<size_t> order;
  std::vector<size_t> persistent;
  // Pairs of an object number and a place in that object's component list, for components whose
  // start was still to come.
  std::vector<std::pair<size_t, size_t>> unstarted;
  struct Timer {
    size_t object, component;
    float remaining, interval;
  };
  std::vector<Timer> timers;
  double pendingPhysics = 0;
  double stillPhysics = 0;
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

// Checks the range of each number but not for repeats; ReadState adds that test where it matters,
// for `order`.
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
  s.time = DoubleOf(Member(clock, "time", "/saved/clock"), "/saved/clock/time");
  s.deltaTime = FloatOf(Member(clock, "deltaTime", "/saved/clock"), "/saved/clock/deltaTime");
  s.timeScale = FloatOf(Member(clock, "timeScale", "/saved/clock"), "/saved/clock/timeScale");
  if (!(s.timeScale >= 0) || !std::isfinite(s.timeScale) || !std::isfinite(s.time))
    throw Refused{"/saved/clock: the clock and speed must be finite, the speed not below 0"};
  const Json& random = Member(saved, "random", "/saved");
  if (!random.is_string()) throw Refused{"/saved/random: expected the generator's state"};
  s.random = random.get<std::string>();

  s.order = Indices(Member(saved, "order", "/saved"), objectCount, "/saved/order");
  std::vector<bool> ordered(objectCount);
  for (size_t n : s.order) ordered[n] = true;
  if (s.order.size() != objectCount ||
      std::count(ordered.begin(), ordered.end(), true) != std::ptrdiff_t(objectCount))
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
  // Saved before bodies fell asleep on their own: nothing was still yet.
  if (const auto still = physics.find("still"); still != physics.end()) {
    if (!still->is_number() || still->get<double>() < 0 || still->get<double>() > 1)
      throw Refused{"/saved/physics/still: expected a number from 0 to 1"};
    s.stillPhysics = still->get<double>();
  }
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
      if (!p.is_array() || p.size() != 3 || !IsIndex(p[0]) || p[0].get<uint64_t>() > UINT32_MAX)
        throw Refused{contactsAt + ": expected points [id, push, sideways push]"};
      contact.points.push_back({p[0].get<uint32_t>(), FloatOf(p[1], contactsAt), FloatOf(p[2], contactsAt)});
    }
    s.contacts.push_back(std::move(contact));
  }
  return s;
}

/// Checks that the static services and their fields exist, so a refusal comes before any change.
void CheckStatics(const Json& statics) {
  // Checks names only: that each service is one a game saves and that each field exists and has a
  // setter. The values are left for the loader.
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

/// While one lives, the music playing now goes on into the restored game
/// rather than starting over.
class LoopsHeld {
 public:
  // Needs to be in place before the old game's objects are removed, so that the loops playing at
  // that moment are the ones held.
  LoopsHeld(AudioOutput& audio, Scene& scene) : audio_(audio), scene_(scene) { audio_.HoldLoops(); }
  // Looks for the sources only now, when the scene holds the restored objects, and hands them over
  // to end the hold. Being a destructor, it also runs when a restore gives up early.
  ~LoopsHeld() {
    std::vector<const AudioSource*> sources;
    for (AudioSource* source : scene_.FindAll<AudioSource>(true)) sources.push_back(source);
    audio_.EndHoldLoops(sources);
  }
  LoopsHeld(const LoopsHeld&) = delete;
  LoopsHeld& operator=(const LoopsHeld&) = delete;

 private:
  AudioOutput& audio_;
  Scene& scene_;
};

/// The restore's own steps once the saved objects are built: nothing here can
/// refuse any more except the loader's second pass, which read the same values.
class Restorer {
 public:
  // Keeps `state` by reference, so the Checked it belongs to must outlive the restorer.
  Restorer(Engine& engine, const SavedState& state, std::vector<GameObject*> made)
      : engine_(engine), scene_(engine.scene()), state_(state), made_(std::move(made)) {}

  /// Makes the objects the loader built the scene's and gives them the saved values.
  bool Run(const Json& objects, const Json& statics, std::string& error) {
    // Declared first and therefore destroyed last, after Finish has removed whatever the hooks
    // spawned.
    LoopsHeld held(engine_.audio(), scene_);
    TakeTheScene();
    LoadResult again;
    {
      // Hooks set up what is not data (single instances, bodies, listeners);
      // their events would only repeat what already happened.
      Signal::Mute mute;
      scene_.BringAlive(made_);
      again = StartAndReapply(objects, statics);
    }
    // A saved timer without a taker is logged and does not fail the restore, as the old game is
    // already gone by now.
    for (const Scene::TimerState& lost : RestoreTimers())
      Log::Error("saved game: a timer of " + lost.owner->gameObject()->name + ":" + lost.owner->Type().name +
                 " was not asked for again and is dropped");
    // Runs even when reapplying failed, so physics, random state and the set of objects still end
    // up as saved before the error is returned.
    Finish();
    if (!again.ok) error = again.error;
    return again.ok;
  }

  /// The same into objects alive since an earlier restore. False when the
  /// values do not fit; `fits` false as well when what they left cannot be
  /// put back (a one-off timer that has run), so only a whole restore can.
  bool RunAgain(const Json& objects, const Json& statics, std::string& error, bool& fits) {
    LoopsHeld held(engine_.audio(), scene_);
    TakeTheScene();
    // These objects may have started components that had not yet started in the saved game. They
    // are taken back so that they start later; SameObjects has made sure that this happens only
    // where the start did nothing of its own.
    for (const auto& [object, component] : state_.unstarted)
      scene_.Unstart(made_[object]->components()[component].get());
    LoadResult again;
    {
      Signal::Mute mute;
      again = StartAndReapply(objects, statics);
    }
    fits = RestoreTimers().empty();
    // Leaves the scene half changed and `error` unset. The caller must follow with a whole
    // restore, which replaces these objects.
    if (!fits) return false;
    Finish();
    if (!again.ok) error = again.error;
    return again.ok;
  }

 private:
  void TakeTheScene() {
    // A scene change the old game had asked for would otherwise still come and replace the
    // restored scene.
    engine_.CancelSceneChange();
    // Removing the others first leaves just the saved objects, which are the ones `order` lists.
    scene_.RemoveAllBut(made_);
    std::vector<GameObject*> order;
    for (size_t n : state_.order) order.push_back(made_[n]);
    scene_.Arrange(order);
    for (size_t n : state_.persistent) scene_.MarkPersistent(made_[n]);
    scene_.SetName(state_.scene);
    // Set before any component starts, so that start code which reads the clock sees the saved
    // time and speed.
    Time::SetSceneClock(state_.time, state_.deltaTime);
    Time::SetTimeScale(state_.timeScale);
  }

  LoadResult StartAndReapply(const Json& objects, const Json& statics) {
    // Starting comes first because it may overwrite fields; the saved values laid over it
    // afterwards win. It also creates numbering_, which the writer on the next line needs.
    StartWhatHadStarted();
    ValueWriter writer(*numbering_);
    // Done after the starts, so that lists they filled or replaced are seen as they are now.
    writer.FindRecordHomes();
    // The callback tells the loader whether a field already holds its saved value, judged by the
    // same rules that wrote it.
    return SceneLoader::ReapplySaved(engine_, kLabel, objects, &statics, made_,
                                     [&](void* self, const FieldInfo& field, const Json& saved) {
                                       return writer.Same(field.get(self), saved);
                                     });
  }

  void Finish() {
    RestorePhysics();
    // Set after the starts and the reapplied values, so any random numbers drawn on the way do not
    // shift the sequence the saved game goes on with.
    Random::SetState(state_.random);
    // Whatever the hooks spawned is not part of the saved game, which holds its own copies.
    scene_.RemoveAllBut(made_);
  }

  void StartWhatHadStarted() {
    std::set<std::pair<size_t, size_t>> unstarted(state_.unstarted.begin(), state_.unstarted.end());
    std::unordered_map<const GameObject*, size_t> numbers;
    numbers.reserve(made_.size());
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

  /// The lost ones: saved timers that no component asked for again.
  std::vector<Scene::TimerState> RestoreTimers() {
    std::vector<Scene::TimerState> saved;
    for (const SavedState::Timer& t : state_.timers) {
      GameObject* object = made_[t.object];
      // The place was saved counting components added by code, which may not exist now. Such a
      // timer is skipped here and so is not among the lost ones that get reported.
      if (t.component >= object->components().size()) continue;
      saved.push_back({object->components()[t.component].get(), t.remaining, t.interval});
    }
    return scene_.RestoreTimers(saved);
  }

  void RestorePhysics() {
    Physics& physics = engine_.physics();
    for (const SavedState::Body& body : state_.bodies)
      if (auto* rb = made_[body.object]->GetComponent<RigidBody2D>())
        physics.SetMotion(rb->handle(), body.motion);
    // Saved contacts name objects; here they get the shape handles those objects have now. A
    // contact is dropped if either object has no box collider.
    std::vector<Physics::Touching> contacts;
    for (const SavedState::Contact& c : state_.contacts) {
      auto* a = made_[c.a]->GetComponent<BoxCollider2D>();
      auto* b = made_[c.b]->GetComponent<BoxCollider2D>();
      if (a && b) contacts.push_back({a->shape(), b->shape(), c.points});
    }
    physics.RestoreContacts(contacts);
    physics.SetPendingTime(state_.pendingPhysics);
    physics.SetStillTime(state_.stillPhysics);
  }

  Engine& engine_;
  Scene& scene_;
  const SavedState& state_;
  // The index is the object number, which is what lets the saved state refer to made_[n] directly.
  std::vector<GameObject*> made_;
  // Null until StartWhatHadStarted has run.
  std::unique_ptr<Numbering> numbering_;
};

}  // namespace

namespace {

/// The game clock and speed as both kinds of snapshot hold them.
Json ClockJson() {
  return {{"time", DoubleJson(Time::time())},
          {"deltaTime", FloatJson(Time::deltaTime())},
          {"timeScale", FloatJson(Time::timeScale())}};
}

}  // namespace

Snapshot Snapshot::Take(const Engine& engine) {
  World::Scope inWorld(engine.world());
  const Scene& scene = engine.scene();
  Numbering numbering(scene);
  ValueWriter writer(numbering);
  writer.FindRecordHomes();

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

  Json saved = {{"scene", scene.name()},
                {"clock", ClockJson()},
                {"random", Random::State()},
                {"order", std::move(order)},
                {"persistent", std::move(persistent)},
                {"unstarted", std::move(unstarted)},
                {"timers", std::move(timers)},
                {"physics", PhysicsJson(engine, numbering)}};

  Snapshot snapshot;
  std::string text;
  text.reserve(1 << 18);
  text = "{\"saved\":" + saved.dump() + ",\"statics\":";
  JsonText out(text);
  WriteStatics(writer, out);
  text += ",\"objects\":";
  out.Open('[');
  for (const auto& object : scene.objects())
    if (!object->parent() && !object->removed()) {
      out.Next();
      WriteObject(*object, writer, out);
    }
  out.Close(']');
  text += '}';
  snapshot.shared_->text = std::make_shared<const std::string>(std::move(text));
  return snapshot;
}

Snapshot Snapshot::TakeState(const Engine& engine) {
  World::Scope inWorld(engine.world());
  GameRecord& record = engine.record();
  record.Settle(engine);
  Snapshot alone = TakeStateAlone(engine);
  if (!record.hasBeginning()) return alone;
  std::string text = alone.Text();
  text.pop_back();
  text += ",\"record\":";
  text += record.Text(engine);
  text += '}';
  Snapshot snapshot;
  snapshot.shared_->text = std::make_shared<const std::string>(std::move(text));
  return snapshot;
}

Snapshot Snapshot::TakeStateAlone(const Engine& engine) {
  World::Scope inWorld(engine.world());
  const Scene& scene = engine.scene();
  Numbering paths(scene, true);
  ValueWriter writer(paths);
  writer.FindRecordHomes();

  // What the game made as it went (a notice, a gold popup) has no place to go
  // back to in a scene built from its file: only the file's objects are kept.
  const std::vector<const GameObject*>& objects = paths.objects();
  // Each object looked up in the scene file once: not there (made as the game
  // went), or there, shown or hidden.
  enum class InFile : uint8_t { Absent, Shown, Hidden };
  const std::map<std::string, bool>& sceneShown = ShownInScene(scene.name());
  std::vector<InFile> inFile(objects.size(), InFile::Absent);
  for (size_t i = 0; i < objects.size(); ++i)
    if (auto at = sceneShown.find(paths.PathAt(i)); at != sceneShown.end())
      inFile[i] = at->second ? InFile::Shown : InFile::Hidden;
  auto fromScene = [&](size_t i) { return sceneShown.empty() || inFile[i] != InFile::Absent; };
  std::unordered_map<const TypeInfo*, bool> saves;  // SavesState, once for each type
  auto savesState = [&](const Component& c) {
    auto [at, added] = saves.try_emplace(&c.Type(), false);
    if (added) at->second = SavesState(c.Type());
    return !c.addedLive_ && at->second;
  };
  Json persistent = Json::array(), unstarted = Json::array(), timers = Json::array();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!fromScene(i)) continue;
    const GameObject* object = objects[i];
    if (!object->parent() && object->persistent()) persistent.push_back(paths.PathAt(i));
    for (const auto& c : object->components())
      // Of every kind: a component whose object never showed starts when it first
      // shows. One with no Start of its own is left out; starting it does nothing.
      if (!c->started_ && !c->addedLive_ && c->HasOwnStart())
        unstarted.push_back(Json::array({paths.PathAt(i), c->Type().name}));
  }
  for (const Scene::TimerState& t : scene.Timers()) {
    const int n = paths.NumberOf(t.owner->gameObject());
    if (n < 0 || !fromScene(static_cast<size_t>(n))) continue;
    timers.push_back({{"object", paths.PathAt(static_cast<size_t>(n))},
                      {"component", t.owner->Type().name},
                      {"remaining", FloatJson(t.remaining)},
                      {"interval", FloatJson(t.interval)}});
  }
  Json state = {{"scene", scene.name()},
                {"clock", ClockJson()},
                {"random", Random::State()},
                {"persistent", std::move(persistent)},
                {"unstarted", std::move(unstarted)},
                {"timers", std::move(timers)},
                {"physics", PhysicsJson(engine, paths)}};

  std::string text;
  text.reserve(1 << 16);
  text = "{\"state\":" + state.dump() + ",\"statics\":";
  JsonText out(text);
  WriteStatics(writer, out);
  text += ",\"objects\":";
  out.Open('{');
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!fromScene(i)) continue;
    const GameObject* object = objects[i];
    bool holds = false;
    for (const auto& c : object->components()) holds = holds || savesState(*c);
    // A widget shows the game: kept only where it is shown or hidden unlike
    // in the scene file (an open panel), never its place or its looks.
    if (object->isWidget && !holds &&
        (inFile[i] == InFile::Absent || (inFile[i] == InFile::Shown) == object->active()))
      continue;
    out.Key(paths.PathAt(i));
    out.Open('{');
    out.Key("active");
    out.Bool(object->active());
    if (!object->isWidget) {
      out.Key("position");
      out.Floats({object->localPosition.x, object->localPosition.y, object->localPosition.z});
    }
    if (holds) {
      out.Key("components");
      out.Open('{');
      for (const auto& c : object->components())
        if (savesState(*c)) {
          out.Key(c->Type().name);
          writer.StateMembers(c.get(), c->Type(), out);
        }
      out.Close('}');
    }
    out.Close('}');
  }
  out.Close('}');
  text += '}';
  Snapshot snapshot;
  snapshot.shared_->text = std::make_shared<const std::string>(std::move(text));
  return snapshot;
}

namespace {

/// A snapshot's document, checked as far as it can be before anything is built.
struct Checked {
  // This and `statics` point into the document, so a Checked is usable only while the snapshot's
  // document lives.
  const Json* objects = nullptr;
  const Json* statics = nullptr;
  SavedState state;
  // The length of "order": how many objects the saved game claims to have, compared later with how
  // many were built.
  size_t declaredCount = 0;
};

Checked Check(const Json& doc) {
  if (!doc.is_object()) throw Refused{"expected a saved game"};
  Checked c;
  c.objects = &Member(doc, "objects", "");
  c.statics = &Member(doc, "statics", "");
  CheckStatics(*c.statics);
  if (!c.objects->is_array()) throw Refused{"/objects: expected a list of objects"};
  // Checked before the loader builds anything, with an upper bound on the count.
  c.declaredCount = Member(Member(doc, "saved", ""), "order", "/saved").size();
  // Indexing a const document needs the key to exist; Member has already made sure of it on the
  // line before.
  c.state = ReadState(doc["saved"], c.declaredCount);
  if (std::string problem = SceneLoader::CheckSceneName(c.state.scene); !problem.empty())
    throw Refused{"/saved/scene: " + problem};
  // The only test for a state is to set it, so the current one is kept and put back whether or not
  // the saved one was accepted. A refused restore thus leaves the running game's sequence as it
  // was.
  std::string probe = Random::State();
  bool randomOk = Random::SetState(c.state.random);
  Random::SetState(probe);
  if (!randomOk) throw Refused{"/saved/random: not a state of the random generator"};
  return c;
}

std::string Labelled(const Refused& refused) {
  // rfind from position 0 tests whether the message starts with the label. Loader errors may have
  // it already; "/saved/order: ..." becomes "saved game:/saved/order: ...".
  return refused.message.rfind(kLabel, 0) == 0 ? refused.message
                                               : std::string(kLabel) + ":" + refused.message;
}

/// Builds every object anew and makes them the engine's; `made` hears which.
bool RestoreWhole(Engine& engine, const Checked& c, std::string& error, std::vector<GameObject*>& made) {
  // The new objects are built beside the running scene, which stays until Restorer::Run. That is
  // why a refusal below only has to discard the new ones.
  LoadResult built = SceneLoader::BuildSaved(engine, kLabel, *c.objects, made);
  if (!built.ok) throw Refused{built.error};
  if (made.size() != c.declaredCount) {
    engine.scene().Discard(made);
    throw Refused{"/saved/order: the saved game has " + std::to_string(made.size()) + " objects but orders " +
                  std::to_string(c.declaredCount)};
  }
  // The object numbers were checked against declaredCount, which now equals made.size(), so
  // indexing `made` stays in range.
  for (const auto& [object, component] : c.state.unstarted)
    if (component >= made[object]->components().size()) {
      engine.scene().Discard(made);
      throw Refused{"/saved/unstarted: object " + std::to_string(object) + " has no component " +
                    std::to_string(component)};
    }
  Restorer restorer(engine, c.state, made);
  return restorer.Run(*c.objects, *c.statics, error);
}

/// Whether the objects an earlier restore made are, one for one and in the
/// same places, the saved objects of `objects`: same names, same components
/// (none added since), none removed, and none whose own Start has run since.
class SameObjects {
 public:
  SameObjects(const std::vector<GameObject*>& made, const std::vector<size_t>& components)
      : made_(made), components_(components) {}

  // Walks saved tree and live objects in step and stops at the first difference. It is good for
  // one call, as next_ is not set back.
  bool Match(const Checked& c) {
    for (const Json& root : *c.objects)
      if (!Object(root, nullptr)) return false;
    // Also catches objects left over after the last saved root; passing it makes made_[object]
    // below stay in range.
    if (next_ != made_.size() || made_.size() != c.declaredCount) return false;
    // A start can be taken back only where it did nothing.
    for (const auto& [object, component] : c.state.unstarted) {
      const auto& all = made_[object]->components();
      if (component >= all.size() || (all[component]->started_ && all[component]->HasOwnStart()))
        return false;
    }
    return true;
  }

 private:
  bool Object(const Json& json, const GameObject* parent) {
    if (next_ >= made_.size() || !json.is_object()) return false;
    // Takes the number before going into the children, the same depth-first order in which the
    // objects were numbered.
    const size_t n = next_++;
    const GameObject* object = made_[n];
    // An entry is null when its object has been destroyed since the earlier restore.
    if (!object || object->removed() || !object->alive() || object->parent() != parent) return false;
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>() != object->name)
      return false;
    // The total includes components added by code, so one added since the earlier restore shows
    // here even though the saved text does not list it.
    if (object->components().size() != components_[n] || !Components(json, *object)) return false;
    std::vector<const GameObject*> children;
    for (const GameObject* child : object->children())
      if (!child->removed()) children.push_back(child);
    auto saved = json.find("children");
    const size_t count = saved == json.end() ? 0 : saved->size();
    if (children.size() != count) return false;
    // The next number must belong to this very child; otherwise the children were reordered or
    // moved, and saved numbers would point at the wrong objects.
    for (size_t i = 0; i < count; ++i)
      if (next_ >= made_.size() || made_[next_] != children[i] || !Object((*saved)[i], object)) return false;
    return true;
  }

  static bool Components(const Json& json, const GameObject& object) {
    auto saved = json.find("components");
    size_t own = 0;
    // Counts the components that a saved text would list, leaving out those added by code.
    for (const auto& c : object.components()) own += c->addedLive_ ? 0 : 1;
    if ((saved == json.end() ? 0 : saved->size()) != own) return false;
    if (saved == json.end()) return true;
    for (const auto& [typeName, fields] : saved->items()) {
      const TypeInfo* type = ComponentRegistry::Find(typeName);
      if (!type || !object.GetComponent(*type)) return false;
    }
    return true;
  }

  const std::vector<GameObject*>& made_;
  const std::vector<size_t>& components_;
  // The number the next object visited should have; at the end, how many were matched.
  size_t next_ = 0;
};

}  // namespace

namespace {

bool IsState(const Json& doc) {
  return doc.is_object() && doc.contains("state");
}

/// Builds today's scene of the saved game and puts the saved state into it:
/// the saved values go in before any hook runs, as a first load sets them,
/// and again over what Start set afresh. Nothing changes on a refusal.
bool RestoreState(Engine& engine, const Json& doc, std::string& error) {
  if (std::string problem = CheckState(doc); !problem.empty()) throw Refused{problem};
  const std::string scene = doc["state"]["scene"].get<std::string>();
  if (std::string problem = SceneLoader::CheckSceneName(scene); !problem.empty())
    throw Refused{"/state/scene: " + problem};
  std::vector<GameObject*> made;
  LoadResult built = SceneLoader::BuildScene(engine, scene, made);
  if (!built.ok) throw Refused{built.error};
  std::vector<std::string> left;
  Json whole;
  Checked c;
  try {
    whole = StateToWhole(doc, made, left);
    c = Check(whole);
  } catch (...) {
    engine.scene().Discard(made);
    throw;
  }
  // The static services too, so that a Start sees the event that was open; put back if refused.
  std::vector<std::pair<const FieldInfo*, Value>> held;
  for (const auto& [name, fields] : c.statics->items())
    if (const TypeInfo* type = ComponentRegistry::Find(name))
      for (const FieldInfo& field : type->fields)
        if (field.set) held.emplace_back(&field, field.get(nullptr));
  LoadResult first = SceneLoader::ReapplySaved(engine, kLabel, *c.objects, c.statics, made, nullptr);
  if (!first.ok) {
    for (const auto& [field, value] : held) field->set(nullptr, value);
    engine.scene().Discard(made);
    throw Refused{first.error};
  }
  if (!left.empty()) {
    std::string named;
    for (size_t i = 0; i < left.size() && i < 3; ++i) named += (i ? ", " : "") + left[i];
    Log::Info("saved game: " + std::to_string(left.size()) + " saved values have no place in today's " +
              scene + " and are left out (" + named + (left.size() > 3 ? ", ..." : "") + ")");
  }
  Restorer restorer(engine, c.state, made);
  return restorer.Run(*c.objects, *c.statics, error);
}

/// A saved game taken up brings its own record, or none; a take-back's
/// snapshot (every object) leaves the record going on.
bool AdoptRecord(Engine& engine, const Json& doc) {
  auto record = doc.find("record");
  engine.record().Adopt(record == doc.end() ? nullptr : &*record);
  return true;
}

/// Tells the scene's widgets the screen changed once the restore is over, however it ended.
class ScreenFitted {
 public:
  explicit ScreenFitted(Engine& engine) : engine_(engine) {}
  ~ScreenFitted() { engine_.scene().ScreenChanged(); }
  ScreenFitted(const ScreenFitted&) = delete;
  ScreenFitted& operator=(const ScreenFitted&) = delete;

 private:
  Engine& engine_;
};

}  // namespace

bool Snapshot::Restore(Engine& engine, const Snapshot& snapshot, std::string& error) {
  World::Scope inWorld(engine.world());
  Time::Loading loading;
  // Whatever the moment put back, the widgets fit today's screen again.
  ScreenFitted fitted(engine);
  try {
    if (IsState(snapshot.document()))
      return RestoreState(engine, snapshot.document(), error) && AdoptRecord(engine, snapshot.document());
    const Checked c = Check(snapshot.document());
    std::vector<GameObject*> made;
    return RestoreWhole(engine, c, error, made);
  } catch (const Refused& refused) {
    error = Labelled(refused);
    return false;
  } catch (const std::exception& e) {
    error = std::string(kLabel) + ": " + e.what();
    return false;
  }
}

bool Snapshot::Restore(Engine& engine, const Snapshot& snapshot, std::string& error,
                       RestoredObjects& restored) {
  World::Scope inWorld(engine.world());
  Time::Loading loading;
  ScreenFitted fitted(engine);
  restored.reused_ = false;
  try {
    if (IsState(snapshot.document())) {
      restored.made_.clear();
      restored.components_.clear();
      return RestoreState(engine, snapshot.document(), error) && AdoptRecord(engine, snapshot.document());
    }
    const Checked c = Check(snapshot.document());
    std::vector<GameObject*> made;
    for (const auto& kept : restored.made_) made.push_back(kept.lock().get());
    if (!made.empty() && SameObjects(made, restored.components_).Match(c)) {
      Restorer restorer(engine, c.state, made);
      bool fits = true;
      if (restorer.RunAgain(*c.objects, *c.statics, error, fits)) return restored.reused_ = true;
      if (fits) return false;
    }
    restored.made_.clear();
    restored.components_.clear();
    made.clear();
    if (!RestoreWhole(engine, c, error, made)) return false;
    for (GameObject* object : made) {
      restored.made_.push_back(object->weak_from_this());
      restored.components_.push_back(object->components().size());
    }
    return true;
  } catch (const Refused& refused) {
    error = Labelled(refused);
    return false;
  }
}

namespace {

// A text that does not parse yields a JSON null and its parse message is dropped; Check then
// refuses the document with "expected a saved game".
std::shared_ptr<const Json> Read(const std::string& text) {
  Json doc;
  std::string error;
  return std::make_shared<const Json>(ParseJsonFile(kLabel, text, doc, error) ? std::move(doc) : Json());
}

#ifdef __EMSCRIPTEN__
constexpr bool kReadingThread = false;  // the browser build has no threads
#else
constexpr bool kReadingThread = true;
#endif

}  // namespace

Snapshot::Snapshot() : shared_(std::make_shared<Shared>()) {}

const std::string& Snapshot::Text() const {
  return *shared_->text;
}

const Json& Snapshot::document() const {
  // Held during the whole read, so a second thread asking at the same time waits and then finds
  // the finished document instead of parsing again.
  std::lock_guard<std::mutex> hold(shared_->lock);
  if (!shared_->document)
    shared_->document = shared_->reading.valid() ? shared_->reading.get() : Read(*shared_->text);
  return *shared_->document;
}

void Snapshot::ReadAhead() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  // Calling it again, or after the document has been read, does nothing.
  if (shared_->document || shared_->reading.valid()) return;
  if (!kReadingThread) {
    shared_->document = Read(*shared_->text);
    return;
  }
  // The thread holds the text alone, never the snapshot that holds the thread's result.
  shared_->reading = std::async(std::launch::async, [text = shared_->text] { return Read(*text); });
}

bool Snapshot::isRead() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->document ||
         (shared_->reading.valid() &&
          shared_->reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

bool Snapshot::FromText(const std::string& text, Snapshot& out, std::string& error) {
  Json doc;
  if (!ParseJsonFile(kLabel, text, doc, error)) return false;
  if (!doc.is_object() || !(doc.contains("saved") || doc.contains("state")) || !doc.contains("objects")) {
    error = std::string(kLabel) + ": not a saved game (no \"saved\" and \"objects\")";
    return false;
  }
  out.shared_ = std::make_shared<Shared>();
  out.shared_->text = std::make_shared<const std::string>(text);
  out.shared_->document = std::make_shared<const Json>(std::move(doc));
  return true;
}

bool Snapshot::isState() const {
  // Without reading the whole text where it starts as the state writer writes it.
  if (!isRead() && Text().rfind("{\"state\":", 0) == 0) return true;
  return IsState(document());
}

std::string Snapshot::sceneName() const {
  const Json& doc = document();
  auto saved = doc.find(IsState(doc) ? "state" : "saved");
  if (saved == doc.end() || !saved->is_object() || !saved->contains("scene") ||
      !(*saved)["scene"].is_string())
    return {};
  return (*saved)["scene"].get<std::string>();
}

double Snapshot::gameTime() const {
  try {
    const Json& doc = document();
    return DoubleOf(doc.at(IsState(doc) ? "state" : "saved").at("clock").at("time"), "");
  } catch (...) {
    return 0;
  }
}

std::vector<std::string> DescribeState(const Engine& engine) {
  return DescribeState(engine, false);
}

std::vector<std::string> DescribeSeenState(const Engine& engine) {
  return DescribeState(engine, true);
}

std::vector<std::string> DescribeState(const Engine& engine, bool seenOnly) {
  const Scene& scene = engine.scene();
  Numbering numbering(scene);
  ValueWriter writer(numbering);
  std::vector<std::string> lines;
  lines.push_back("clock " + DoubleJson(Time::time()).dump() + " speed " +
                  FloatJson(Time::timeScale()).dump());
  for (const auto& object : scene.objects()) {
    std::string id = numbering.Name(object.get());
    if (id.empty()) continue;
    lines.push_back(
        id + " " + object->name + (object->active() ? " shown " : " hidden ") +
        Vector(object->localPosition).dump() + " " + FloatJson(object->scale()).dump() + " " +
        Json::array({FloatJson(object->rect().offset.x), FloatJson(object->rect().offset.y)}).dump());
    for (const auto& c : object->components()) {
      if (c->addedLive_) continue;
      const TypeInfo& type = c->Type();
      // What only shows the game counts where the player can see it.
      if (seenOnly && !SavesState(type) && !object->activeInHierarchy()) continue;
      for (const FieldInfo& field : type.fields)
        lines.push_back(id + " " + type.name + "." + field.name + " " + writer.Text(field.get(c.get())));
    }
  }
  // Last, so that a field that differs is named before the draws that followed it.
  lines.push_back("random " + std::to_string(StateHash({Random::State()})));
  return lines;
}

uint64_t StateHash(const std::vector<std::string>& lines) {
  // Unsigned arithmetic wraps modulo 2^64, so the result is the same on each platform. Reading the
  // characters as unsigned char keeps bytes above 0x7f from being sign-extended.
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& line : lines) {
    for (unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
    // The line end is mixed in so that where lines break counts: "ab","c" and "a","bc" give
    // different input to the hash.
    hash = (hash ^ '\n') * 1099511628211ull;
  }
  return hash;
}

}  // namespace tl
