/*
 * Turns JSON into typed Values by walking a type description, and stores them in the fields and
 * event bindings of an object. SetMember takes a named member and passes a field to Read or an
 * event to BindEvent; Read calls SetMember again for the keys of a record, so nested data goes
 * round the same loop. BindEvent parses a call text, finds its target through the ValueContext and
 * has ResolveCall pick the overload, whose arguments go through Read as well. The place grows as a
 * JSON pointer on the way down, and a value that does not fit throws with it. Nothing is rolled
 * back here: members set before the throw stay set.
 */
#include "runtime/scene_value_reader.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/asset_names.h"
#include "runtime/call_expression.h"
#include "runtime/component.h"
#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/json_read.h"
#include "runtime/signal.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

// Being noreturn lets value-returning functions such as ReadEnum and Read end in a call to it, and
// lets callers use what they checked without an else.
[[noreturn]] void Fail(const std::string& place, const std::string& message) {
  throw SceneValueError(place, message);
}

// Dumping it as a JSON string escapes quotes and line breaks, so an odd name still gives a message
// of one line.
std::string Quoted(const std::string& text) {
  return Json(text).dump();
}

// `expected` completes the message in the caller's words. A string other than the three words
// below falls through to the number check and is refused there.
float ReadFloat(const Json& json, const std::string& place, const std::string& expected) {
  // JSON has no infinities; they are written as the console prints them (a full chest waits forever).
  if (json.is_string()) {
    const std::string& word = json.get_ref<const std::string&>();
    if (word == "Infinity") return std::numeric_limits<float>::infinity();
    if (word == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (word == "NaN") return std::numeric_limits<float>::quiet_NaN();
  }
  if (!json.is_number()) Fail(place, "expected " + expected);
  // The range is checked while the value is still a double, because converting one beyond the
  // float range is undefined. So 1e39 is refused, while 1e-50 passes and becomes 0.
  double value = json.get<double>();
  // JSON numbers are doubles; ours are 32-bit floats.
  if (std::fabs(value) > FLT_MAX) Fail(place, json.dump() + " is out of range for a number");
  return static_cast<float>(value);
}

/// A JSON array of minCount to maxCount numbers into `out`.
void ReadNumbers(const Json& json, size_t minCount, size_t maxCount, float* out, const std::string& place,
                 const std::string& expected) {
  if (!json.is_array() || json.size() < minCount || json.size() > maxCount)
    Fail(place, "expected " + expected);
  // Entries of `out` past the end of the array keep what the caller put there: alpha 1 for a
  // colour of three parts, z 0 for a position of two.
  for (size_t i = 0; i < json.size(); ++i)
    out[i] = ReadFloat(json[i], place + "/" + std::to_string(i), "a number");
}

// Gives -1 for a character that is no hex digit. The cast to unsigned char is needed because
// tolower is undefined for negative char values, which bytes above 127 can be.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

Color ReadColor(const Json& json, const std::string& place) {
  const std::string expected = "a colour: [r,g,b] or [r,g,b,a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    // With 7 or 9 characters the digits after '#' form three or four whole pairs, so the loop
    // below can read text[i + 1] and write parts[part] without leaving either array.
    if (text.size() != 7 && text.size() != 9) Fail(place, "expected " + expected);
    if (text[0] != '#') Fail(place, "expected " + expected);
    float parts[4] = {1, 1, 1, 1};
    // "#FF8000" is read at i = 1, 3 and 5 as 255, 128 and 0, giving 1, about 0.502 and 0; the
    // alpha slot keeps its 1.
    for (size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
      int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) Fail(place, "expected " + expected);
      parts[part] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
  }
  float parts[4] = {1, 1, 1, 1};
  ReadNumbers(json, 3, 4, parts, place, expected);
  for (size_t i = 0; i < json.size(); ++i)
    if (parts[i] < 0 || parts[i] > 1)
      Fail(place + "/" + std::to_string(i), "colour parts go from 0 to 1, not " + json[i].dump());
  return {parts[0], parts[1], parts[2], parts[3]};
}

// The JSON type decides, not the value: 5 is accepted, 5.0 is a floating-point number and is
// refused.
int32_t ReadInt(const Json& json, const std::string& place) {
  if (!json.is_number_integer()) Fail(place, "expected an integer");
  // Unsigned values are compared as unsigned, since 18446744073709551615 read as int64_t would
  // come out as -1 and seem to fit. For the others both ends matter: -2147483648 passes,
  // -2147483649 does not.
  bool fits = json.is_number_unsigned()
                  ? json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                  : json.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                        json.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) Fail(place, json.dump() + " is out of range for an integer");
  return static_cast<int32_t>(json.get<int64_t>());
}

// Accepts a member's name or its index. The list of members is put together up front because two
// of the messages show it.
int32_t ReadEnum(const Json& json, const EnumInfo& info, const std::string& place) {
  std::string members;
  for (const std::string& m : info.members) members += (members.empty() ? "" : ", ") + m;
  if (json.is_string()) {
    int value = info.ValueOf(json.get<std::string>());
    if (value < 0) Fail(place, json.dump() + " is not a " + info.name + " value (" + members + ")");
    return value;
  }
  if (json.is_number_integer()) {
    // Going through ReadInt first refuses a number too big for 32 bits before the index is
    // compared. With three members, 0 to 2 pass.
    int32_t value = ReadInt(json, place);
    if (value < 0 || value >= static_cast<int32_t>(info.members.size()))
      Fail(place, json.dump() + " is not a " + info.name + " value (0 to " +
                      std::to_string(info.members.size() - 1) + ")");
    return value;
  }
  Fail(place, "expected a " + info.name + " value (" + members + ")");
}

bool AssetExists(const std::string& relative) {
  return Files::Exists(Files::Join(Files::assetsFolder(), relative));
}

/// An asset name, checked to stay inside the assets folder; empty for null.
std::string ReadAssetName(const Json& json, const std::string& kindName, const std::string& place) {
  // Null becomes the empty name, which the callers treat as no asset and do not look for on disk.
  if (json.is_null()) return {};
  if (!json.is_string()) Fail(place, "expected a " + kindName + " name, or null");
  std::string name = json.get<std::string>();
  // The name is checked before it is returned, so callers build file paths just from names that
  // passed.
  if (!IsSafeAssetName(name))
    Fail(place,
         "bad " + kindName + " name " + Quoted(name) + ": write it as \"folder/name\" inside the assets");
  return name;
}

// Declared ahead because the two functions call each other: a record asks about its fields, and a
// field may be a record.
bool NamesObjectsAt(const TypeDesc& type, int depth);

// Events count because binding one looks up the objects its calls name.
bool RecordNamesObjectsAt(const TypeInfo& record, int depth) {
  if (!record.events.empty()) return true;
  for (const FieldInfo& field : record.fields)
    if (NamesObjectsAt(*field.type, depth + 1)) return true;
  return false;
}

// The depth rises by one for a list's element and for a record's field. A record holding a list of
// itself is visited at 0, 2, 4, 6 and 8, and its list at depth 9 ends the walk with true.
bool NamesObjectsAt(const TypeDesc& type, int depth) {
  // A record that holds itself would never end; reading it late is always safe.
  if (depth > 8) return true;
  switch (type.kind) {
    case Kind::Object:
    case Kind::Component:
      return true;
    case Kind::List:
      return type.element && NamesObjectsAt(*type.element, depth + 1);
    case Kind::Record:
      return type.typeInfo && RecordNamesObjectsAt(*type.typeInfo, depth);
    default:
      return false;
  }
}

/// Whether a parameter of kind `param` receives what an event passes (the
/// conversions a call makes: an integer also fills a number).
bool TakesEventValue(const TypeDesc& param, const TypeDesc& passed) {
  if (param.kind == passed.kind) return true;
  // The reverse is refused: a number passed by an event does not fill an integer parameter.
  return param.kind == Kind::Float && passed.kind == Kind::Int;
}

std::string ArgumentCount(size_t count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

}  // namespace

// "a/b~c" becomes "a~1b~0c". Working character by character keeps the '~' of an added "~1" from
// being escaped again.
std::string PointerToken(const std::string& key) {
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else
      token += c;
  }
  return token;
}

// The default for a context that has no links to follow; one that supports them overrides this.
RecordRef ValueContext::FindLinkedRecord(const Json& /*link*/, const std::string& place) const {
  Fail(place, "a link to a record is written only in saved games");
}

// The key alone decides, whatever else the object holds, so a record cannot have a field of its
// own called "$link".
bool IsRecordLink(const Json& json) {
  return json.is_object() && json.contains("$link");
}

bool SceneValueReader::NamesObjects(const TypeDesc& type) {
  return NamesObjectsAt(type, 0);
}
bool SceneValueReader::NamesObjects(const TypeInfo& record) {
  return RecordNamesObjectsAt(record, 0);
}

bool SceneValueReader::AnyAssetExists(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    // try_emplace adds an entry just for a name not seen before, and that is when the disk is
    // asked. Misses are remembered too, so a file that appears later is not noticed by this
    // reader.
    auto [known, isNew] = assetsFound_.try_emplace(file, false);
    if (isNew) known->second = AssetExists(file);
    if (known->second) return true;
  }
  return false;
}

// Null is returned for a JSON null and nothing else; a name that leads nowhere throws. Callers
// that pass a string may therefore use the result unchecked.
GameObject* SceneValueReader::ReadObject(const Json& json, const std::string& place) const {
  if (json.is_null()) return nullptr;
  if (!json.is_string()) Fail(place, "expected an object name or path, or null");
  const std::string& name = json.get_ref<const std::string&>();
  GameObject* object = context_.FindObject(name);
  // The slash changes just the wording, "at" for a path and "named" for a plain name; the lookup
  // is the context's work.
  if (!object)
    Fail(place, "no object " + std::string(name.find('/') == std::string::npos ? "named " : "at ") + name);
  return object;
}

// The Value carries `type` along with the data. Lists and records recurse, adding an index or a
// key to `place`, so an error names the innermost part that failed.
Value SceneValueReader::Read(const Json& json, const TypeDesc& type, const std::string& place) {
  switch (type.kind) {
    case Kind::Bool:
      if (!json.is_boolean()) Fail(place, "expected true or false");
      return {type, json.get<bool>()};
    case Kind::Int:
      return {type, ReadInt(json, place)};
    case Kind::Float:
      return {type, ReadFloat(json, place, "a number")};
    case Kind::Text:
      // Where the type allows it, null gives an absent text, which is built differently from an
      // empty one.
      if (json.is_null() && type.nullableText) return {type, OptText()};
      if (!json.is_string()) Fail(place, type.nullableText ? "expected a text, or null" : "expected a text");
      return {type, OptText(json.get<std::string>())};
    case Kind::Enum:
      return {type, ReadEnum(json, *type.enumInfo, place)};
    case Kind::Color:
      return {type, ReadColor(json, place)};
    case Kind::Vector3: {
      float xyz[3] = {0, 0, 0};
      ReadNumbers(json, 2, 3, xyz, place, "a position [x,y] or [x,y,z]");
      return {type, Vector3{xyz[0], xyz[1], xyz[2]}};
    }
    case Kind::Object:
      return {type, ReadObject(json, place)};
    case Kind::Component: {
      if (json.is_null()) return {type, static_cast<Component*>(nullptr)};
      if (!json.is_string())
        Fail(place, "expected the name of an object with a " + type.typeInfo->name + ", or null");
      // The JSON is known to be a string here, so this returns an object or throws, and the next
      // line can follow the pointer.
      GameObject* object = ReadObject(json, place);
      Component* component = object->GetComponent(*type.typeInfo);
      if (!component) Fail(place, object->name + " has no " + type.typeInfo->name);
      return {type, component};
    }
    case Kind::Sprite: {
      std::string name = ReadAssetName(json, "picture", place);
      if (!name.empty()) {
        if (!AnyAssetExists(PictureFiles(name)))
          Fail(place, "no picture " + name + " (assets/sprites/" + name + ".png or .svg not found)");
      }
      return {type, Sprite{name}};
    }
    case Kind::AudioClip: {
      std::string name = ReadAssetName(json, "sound clip", place);
      if (!name.empty()) {
        if (!AnyAssetExists(ClipFiles(name)))
          Fail(place, "no sound clip " + name + " (assets/" + name + ".wav, .ogg or .mp3 not found)");
      }
      return {type, AudioClip{name}};
    }
    case Kind::List: {
      if (!json.is_array()) Fail(place, "expected a list (a JSON array) of " + type.element->Name());
      ValueList list;
      list.reserve(json.size());
      for (size_t i = 0; i < json.size(); ++i)
        list.push_back(Read(json[i], *type.element, place + "/" + std::to_string(i)));
      return {type, std::move(list)};
    }
    case Kind::Record: {
      const TypeInfo& record = *type.typeInfo;
      if (!record.newRecord) Fail(place, "this record type is not registered in the type list");
      // No record: taken by a holder that may point at none (a link, a list slot), refused by the rest.
      if (json.is_null()) return {type, RecordRef{nullptr, &record}};
      // Must come before the fields are read, or "$link" would be looked up as a field of the
      // record and refused.
      if (IsRecordLink(json)) {
        RecordRef linked = context_.FindLinkedRecord(json, place);
        // Types are compared by address, so this relies on one TypeInfo object standing for a
        // record type.
        if (linked.type != &record) Fail(place, "the link leads to a record that is not a " + record.name);
        return {type, linked};
      }
      if (!json.is_object())
        Fail(place, "expected a " + record.name + " record (a JSON object of its fields)");
      // Fields that the JSON leaves out keep what newRecord gave them. The RecordRef returned
      // holds a bare pointer, so records_ shares ownership to keep the record alive after this
      // scope ends.
      std::shared_ptr<void> made = record.newRecord();
      records_.push_back(made);
      for (const auto& [key, value] : json.items())
        SetMember(made.get(), record, key, value, place + "/" + PointerToken(key));
      return {type, RecordRef{made.get(), &record}};
    }
    case Kind::DataAsset: {
      // Loaded by the field that takes the name, which reports a file that cannot be used.
      std::string name = ReadAssetName(json, type.typeInfo->name + " data asset", place);
      // An empty name and null both give an absent text, so the setter sees a single form of
      // "none".
      return {type, name.empty() ? OptText() : OptText(name)};
    }
    case Kind::Void:
      break;
  }
  Fail(place, "this member cannot be written in a scene");
}

// `self` is untyped, so the caller must make sure it really is a `type`. Fields are searched
// before events, so a field wins if both have the name.
void SceneValueReader::SetMember(void* self, const TypeInfo& type, const std::string& member,
                                 const Json& json, const std::string& place) {
  if (const FieldInfo* field = type.FindField(member)) {
    if (!field->set) Fail(place, member + " of " + type.name + " can only be read");
    // Read stays outside the try below: a SceneValueError is a std::exception too, and catching it
    // there would replace the exact place, such as "/color/1", with that of the whole member.
    Value value = Read(json, *field->type, place);
    bool taken = false;
    try {
      taken = field->set(self, value);
    } catch (const std::exception& e) {
      Fail(place, e.what());  // a setter that refuses the value says why
    }
    // A setter has two ways to refuse: throwing with its own reason, or returning false, which
    // gets this general message.
    if (!taken) Fail(place, member + " of " + type.name + " does not take " + field->type->Name());
    return;
  }
  if (const EventInfo* event = type.FindEvent(member)) {
    BindEvent(json, *event, *event->access(self), place);
    return;
  }
  Fail(place, "no field " + member + " on " + type.name);
}

// Appends to the bindings already there, so binding the same list twice makes its calls appear
// twice. An empty list adds nothing.
void SceneValueReader::BindEvent(const Json& json, const EventInfo& event, Signal& signal,
                                 const std::string& place) {
  const std::string form = "\"Object:Type.Operation(args)\"";
  if (!json.is_array()) Fail(place, "expected a list of calls " + form);
  for (size_t i = 0; i < json.size(); ++i) {
    std::string callPlace = place + "/" + std::to_string(i);
    if (!json[i].is_string()) Fail(callPlace, "expected a call " + form);
    const std::string& text = json[i].get_ref<const std::string&>();
    CallExpression call;
    try {
      call = CallExpression::Parse(text);
    } catch (const CallSyntaxError& e) {
      Fail(callPlace, e.what());
    }
    // Wrapping the name as a JSON string reuses ReadObject's lookup and messages, and rules out
    // its null result.
    GameObject* object = ReadObject(Json(call.object), callPlace);
    const TypeInfo* type = ComponentRegistry::Find(call.type);
    // The registry also knows types that are not components, and an object could not hold those as
    // a target.
    if (!type || type->category != TypeCategory::Component)
      Fail(callPlace, "unknown component type " + call.type);
    Component* target = object->GetComponent(*type);
    if (!target) Fail(callPlace, object->name + " has no " + call.type);
    ResolvedCall resolved = ResolveCall(*type, call.operation, call.args, &event, callPlace);
    signal.bindings.push_back(Binding{target, resolved.operation, std::move(resolved.args), text});
  }
}

// Picks by number of arguments first, then, for a call written with (), by what the event passes,
// and converts the arguments last, when the parameter kinds are known.
ResolvedCall SceneValueReader::ResolveCall(const TypeInfo& type, const std::string& operation,
                                           const std::vector<std::string>& args, const EventInfo* event,
                                           const std::string& place) {
  std::vector<const OperationInfo*> overloads = type.FindOperations(operation);
  if (overloads.empty()) Fail(place, "no operation " + operation + " on " + type.name);

  const OperationInfo* chosen = nullptr;
  // The first overload with the right count wins, and argument kinds play no part. If two take one
  // argument, the second is not tried when the conversion for the first fails.
  for (const OperationInfo* op : overloads)
    if (op->params.size() == args.size()) chosen = chosen ? chosen : op;
  // Reached with no arguments just when no overload takes zero parameters, so a parameterless one
  // has priority over receiving the event's value.
  if (!chosen && args.empty() && event) {
    // Written with (), a one-parameter operation takes the event's own value;
    // one the event cannot fill would never run, so it is refused here.
    const OperationInfo* single = nullptr;
    // `single` remembers the first one-parameter overload for the messages below, even if it does
    // not fit. For an event passing an integer, with overloads taking a text and then a number,
    // `single` is the text one and `chosen` the number one.
    for (const OperationInfo* op : overloads) {
      if (op->params.size() != 1) continue;
      single = single ? single : op;
      if (event->value->kind != Kind::Void && TakesEventValue(*op->params[0], *event->value))
        chosen = chosen ? chosen : op;
    }
    if (!chosen && single) {
      if (event->value->kind == Kind::Void)
        Fail(place, operation + " takes 1 argument, not 0, and " + event->name +
                        " passes no value to fill it: write the argument in the call");
      Fail(place, operation + " takes " + single->params[0]->Name() + ", but " + event->name + " passes " +
                      event->value->Name() + ": write the argument in the call");
    }
  }
  // Overloads of 0, 1 and 3 parameters give "takes 0, 1 or 3 arguments, not 2". The loop leaves
  // out the last one, which is added after it with the noun.
  if (!chosen) {
    std::string takes;
    for (size_t i = 0; i + 1 < overloads.size(); ++i)
      takes += std::to_string(overloads[i]->params.size()) + (i + 2 < overloads.size() ? ", " : " or ");
    takes += ArgumentCount(overloads.back()->params.size());
    Fail(place, operation + " takes " + takes + ", not " + std::to_string(args.size()));
  }

  ResolvedCall resolved{chosen, {}};
  // `args` is either as long as the chosen parameters or empty, when the event's value fills the
  // one parameter, so params[i] stays in range.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string which = "argument " + std::to_string(i + 1) + " of " + operation;
    Json parsed;
    try {
      parsed = ReadJson(args[i]);
    } catch (const JsonReadError&) {
      Fail(place, which + " is not a JSON value: " + args[i]);
    }
    try {
      // The empty place makes an inner error relative to the argument. A bad second coordinate
      // then reads "argument 1 of Move at /1: expected a number", while the place thrown is still
      // that of the call.
      resolved.args.push_back(Read(parsed, *chosen->params[i], ""));
    } catch (const SceneValueError& e) {
      Fail(place, which + (e.place().empty() ? "" : " at " + e.place()) + ": " + e.what());
    }
  }
  return resolved;
}

}  // namespace tl
