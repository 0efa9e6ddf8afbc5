/*
 * Turns runtime values into one line of JSON and script text back into values. Print picks a form
 * by what the value holds and comes back to itself through the list and record helpers for nested
 * data. On the way in, ReadLiteral takes text that is JSON and returns false for the rest, while
 * Convert adapts a value that already exists to the kind wanted. Both report a value of the wrong
 * kind as a ConsoleError.
 */
#include "app/console_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/component.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/json_read.h"
#include "runtime/scene.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

std::string PrintList(const ValueList& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + ConsoleValues::Print(list[i]);
  return out + "]";
}

// Fields are read through their getters at the time of printing, so `ptr` must point to a live
// record of `type`.
std::string PrintRecord(const RecordRef& record) {
  if (!record.ptr || !record.type) return "null";
  std::string out = "{";
  bool first = true;
  for (const FieldInfo& field : record.type->fields) {
    out += (first ? "" : ",") + ConsoleValues::Quote(field.name) + ":" +
           ConsoleValues::Print(field.get(record.ptr));
    first = false;
  }
  return out + "}";
}

// A missing object is the bare word null, which stays distinct from an object named "null",
// printed in quotes.
std::string ObjectName(const GameObject* object) {
  return object ? ConsoleValues::Quote(object->name) : "null";
}

/// What a value is, for messages: "a number", "the object Camera2".
std::string Describe(const Value& value) {
  // References come first because they can name the very object; other values are described by
  // their type alone.
  if (auto* c = std::get_if<Component*>(&value.data))
    return *c ? "the " + (*c)->Type().name + " of " + (*c)->gameObject()->name : "null";
  if (auto* o = std::get_if<GameObject*>(&value.data)) return *o ? "the object " + (*o)->name : "null";
  return value.type->Name();
}

// A null object gives a null component, so an empty reference stays empty. Only a real object that
// lacks the component is an error.
Component* ComponentOf(GameObject* object, const TypeInfo& type) {
  if (!object) return nullptr;
  Component* found = object->GetComponent(type);
  if (!found) throw ConsoleError(object->name + " has no " + type.name);
  return found;
}

}  // namespace

std::string ConsoleValues::Quote(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ConsoleValues::QuoteAll(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + Quote(texts[i]);
  return out + "]";
}

std::string ConsoleValues::Number(float value) {
  float size = std::fabs(value);
  // Everyday figures in plain decimal (100000, not 1e+05); only the extremes in exponent form.
  if (!std::isfinite(value) || (size != 0 && (size < 1e-6f || size >= 1e21f))) return FormatShortest(value);
  return FormatPlain(value);
}

std::string ConsoleValues::Print(const Value& value) {
  // The type is needed beside the data because an enumeration value is stored as a plain int32_t.
  const TypeDesc& type = *value.type;
  return std::visit(
      [&](const auto& data) -> std::string {
        using D = std::decay_t<decltype(data)>;
        if constexpr (std::is_same_v<D, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<D, bool>) {
          return data ? "true" : "false";
        } else if constexpr (std::is_same_v<D, int32_t>) {
          // The number is an index into the member names, so it is checked at both ends: with
          // three members, 1 prints the second name in quotes and 5 prints as 5.
          if (type.kind == Kind::Enum && type.enumInfo && data >= 0 &&
              data < static_cast<int32_t>(type.enumInfo->members.size()))
            return Quote(type.enumInfo->members[data]);
          return FormatInt(data);  // an integer, or a value the enumeration does not declare
        } else if constexpr (std::is_same_v<D, float>) {
          return Number(data);
        } else if constexpr (std::is_same_v<D, OptText>) {
          // Absent text is null, while present but empty text is "".
          return data ? Quote(*data) : "null";
        } else if constexpr (std::is_same_v<D, Color>) {
          return "[" + Number(data.r) + "," + Number(data.g) + "," + Number(data.b) + "," + Number(data.a) +
                 "]";
        } else if constexpr (std::is_same_v<D, Vector3>) {
          return "[" + Number(data.x) + "," + Number(data.y) + "," + Number(data.z) + "]";
        } else if constexpr (std::is_same_v<D, GameObject*>) {
          return ObjectName(data);
        } else if constexpr (std::is_same_v<D, Component*>) {
          // Only the owning object's name is printed, so two components of one object look the
          // same.
          return ObjectName(data ? data->gameObject() : nullptr);
        } else if constexpr (std::is_same_v<D, Sprite> || std::is_same_v<D, AudioClip>) {
          return data.name.empty() ? "null" : Quote(data.name);
        } else if constexpr (std::is_same_v<D, ValueList>) {
          return PrintList(data);
        } else {
          // What remains is a RecordRef; a new alternative in Value::Data needs its own branch
          // above.
          return PrintRecord(data);
        }
      },
      value.data);
}

GameObject* ConsoleValues::SceneObjects::FindObject(const std::string& nameOrPath) const {
  // A name match wins over a path, even when the text contains a slash.
  if (GameObject* named = scene_.Find(nameOrPath)) return named;
  return nameOrPath.find('/') == std::string::npos ? nullptr : scene_.FindPath(nameOrPath);
}

bool ConsoleValues::ReadLiteral(const std::string& text, const TypeDesc& type, Value& out) {
  if (type.kind == Kind::Float) {
    // The words the console prints for these read back as the same floats.
    constexpr float inf = std::numeric_limits<float>::infinity();
    // JSON has no words for these, so they are matched before parsing, and only where a float is
    // wanted; the match is exact, with no spaces allowed.
    if (text == "Infinity" || text == "-Infinity" || text == "NaN") {
      out = {type, text == "NaN" ? std::numeric_limits<float>::quiet_NaN() : text[0] == '-' ? -inf : inf};
      return true;
    }
  }
  Json json;
  try {
    json = ReadJson(text);
  } catch (const JsonReadError&) {
    // Only a failure to parse means "not a literal"; JSON that parses but does not fit the type
    // throws below.
    return false;
  }
  try {
    // Assigned only once Read has returned, so `out` is also unchanged when it throws.
    out = reader_.Read(json, type, "");
  } catch (const SceneValueError& e) {
    throw ConsoleError(text + ": " + (e.place().empty() ? "" : "at " + e.place() + ": ") + e.what());
  }
  return true;
}

Value ConsoleValues::Convert(const Value& value, const TypeDesc& type) {
  // Declared to return a Value, though it only throws, so that each case can write `return
  // wrong()`.
  auto wrong = [&]() -> Value { throw ConsoleError("expected " + type.Name() + ", not " + Describe(value)); };
  const Value::Data& data = value.data;
  switch (type.kind) {
    case Kind::Bool:
      if (std::holds_alternative<bool>(data)) return {type, data};
      return wrong();
    case Kind::Int:
      // An enumeration value passes here as well, since it is held as int32_t, and becomes its
      // number.
      if (std::holds_alternative<int32_t>(data)) return {type, data};
      return wrong();
    case Kind::Float:
      if (std::holds_alternative<float>(data)) return {type, data};
      // The kind is checked so that an enumeration value does not turn into a float. Integers
      // beyond 2^24 may round: 16777217 becomes 16777216.
      if (auto* i = std::get_if<int32_t>(&data); i && value.type->kind == Kind::Int)
        return {type, static_cast<float>(*i)};
      return wrong();
    case Kind::Text:
      if (std::holds_alternative<OptText>(data)) return {type, data};
      return wrong();
    case Kind::Enum: {
      auto* i = std::get_if<int32_t>(&data);
      // A plain integer may stand for a member, but a value of another enumeration is refused even
      // if its number would fit.
      if (!i || (value.type->kind == Kind::Enum && value.type->enumInfo != type.enumInfo)) return wrong();
      if (*i < 0 || *i >= static_cast<int32_t>(type.enumInfo->members.size()))
        throw ConsoleError(std::to_string(*i) + " is not a " + type.enumInfo->name + " value");
      return {type, *i};
    }
    case Kind::Color:
      if (std::holds_alternative<Color>(data)) return {type, data};
      return wrong();
    case Kind::Vector3:
      if (std::holds_alternative<Vector3>(data)) return {type, data};
      return wrong();
    case Kind::Sprite:
      if (std::holds_alternative<Sprite>(data)) return {type, data};
      return wrong();
    case Kind::AudioClip:
      if (std::holds_alternative<AudioClip>(data)) return {type, data};
      return wrong();
    case Kind::Object:
      if (std::holds_alternative<GameObject*>(data)) return {type, data};
      // A null component becomes a null object, not an error.
      if (auto* c = std::get_if<Component*>(&data)) return {type, *c ? (*c)->gameObject() : nullptr};
      return wrong();
    case Kind::Component:
      if (auto* c = std::get_if<Component*>(&data)) {
        // A component that already fits is kept as it is, which matters when its object has
        // several of that type; null passes too.
        if (!*c || (*c)->Type().IsA(*type.typeInfo)) return {type, *c};
        // Otherwise another component of the same object is looked up, and ComponentOf throws if
        // there is none.
        return {type, ComponentOf((*c)->gameObject(), *type.typeInfo)};
      }
      if (auto* o = std::get_if<GameObject*>(&data)) return {type, ComponentOf(*o, *type.typeInfo)};
      return wrong();
    case Kind::List:
      if (auto* list = std::get_if<ValueList>(&data)) {
        ValueList converted;
        converted.reserve(list->size());
        // Each element follows the same rules, so the integers [1, 2] can fill a list of floats.
        // The first one that does not fit throws and no partial list is returned.
        for (const Value& element : *list) converted.push_back(Convert(element, *type.element));
        return {type, std::move(converted)};
      }
      return wrong();
    case Kind::Record:
      // Record types must be the very same TypeInfo; no related type is accepted.
      if (auto* r = std::get_if<RecordRef>(&data); r && r->type == type.typeInfo) return {type, data};
      return wrong();
    case Kind::DataAsset:
      // An asset is held as text, so ordinary text is accepted as well, with no check here that it
      // names an asset.
      if (std::holds_alternative<OptText>(data)) return {type, data};
      return wrong();
    case Kind::Void:
      // Nothing converts to Void, so it falls out to the error below.
      break;
  }
  return wrong();
}

}  // namespace tl
