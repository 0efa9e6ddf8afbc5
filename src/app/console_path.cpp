/*
 * Turns a written path into the value it names, together with the means to write that value or the
 * reason it cannot be written. Evaluate trims the text, lets Root find the starting object,
 * component or service, then applies one Step after another, each replacing the PathTarget with
 * what its member, index or call yields. SubjectOf decides for Member and Call whose members the
 * current value offers. Call reads its arguments through ReadValue, which may run Evaluate again
 * for an argument that is itself a path. For that reason walked_, the part already resolved and
 * quoted in errors, is saved and put back around such nested walks. Failures leave as
 * ConsoleError.
 */
#include "app/console_path.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/console_values.h"
#include "runtime/call_expression.h"
#include "runtime/component.h"
#include "runtime/component_registry.h"
#include "runtime/data_assets.h"
#include "runtime/game_object.h"
#include "runtime/json_read.h"
#include "runtime/scene.h"
#include "runtime/text_scan.h"

namespace tl {

namespace {

/// The JSON string starting at `pos`, decoded; `pos` moves past it.
std::string ReadQuoted(const std::string& text, size_t& pos) {
  // Expects the opening quote at `pos`. A backslash skips two characters, so an escaped quote does
  // not end the name: in "a\"b".c the scan stops at the quote after b.
  size_t end = pos + 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  // A backslash as the last character moves `end` past the size, so the test is >= rather than ==.
  if (end >= text.size()) throw ConsoleError("the name " + text.substr(pos) + " is not closed with '\"'");
  std::string quoted = text.substr(pos, end + 1 - pos);
  pos = end + 1;
  try {
    return ReadJsonString(quoted);
  } catch (const JsonReadError&) {
    throw ConsoleError("the name " + quoted + " is not a valid JSON string");
  }
}

/// The text between the parenthesis at `pos` and the one that closes it;
/// `pos` moves past the closing one. Brackets inside JSON strings do not count.
std::string ReadParenthesised(const std::string& text, size_t& pos) {
  // Expects '(' at `pos`, which raises the depth to 1 first; the text ends where the depth returns
  // to 0. For (g(1), ")") the depth runs 1, 2, 1, the quoted parenthesis is skipped, and the last
  // one closes, giving g(1), ")" without the outer pair.
  int depth = 0;
  bool inString = false;
  for (size_t i = pos; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      std::string inside = text.substr(pos + 1, i - pos - 1);
      pos = i + 1;
      return inside;
    }
  }
  // `pos` has not moved yet, so the message quotes the path up to the opening parenthesis.
  throw ConsoleError("the arguments of " + text.substr(0, pos) + " are not closed with ')'");
}

/// What a member step works on: the declared type and the pointer its
/// members take, plus the object's members for a component.
struct Subject {
  // The type and the pointer of a pair belong together: a field or operation found on one type
  // must be given that same pair's pointer. `self` stays null for a static service.
  const TypeInfo* type = nullptr;
  void* self = nullptr;
  // The game object that owns the component, asked when the component and its presenter lack the
  // name. Both stay null when the value is not a component.
  const TypeInfo* fallbackType = nullptr;
  void* fallbackSelf = nullptr;
  bool shared = false;  // a data asset: every holder of its name sees the one record
  // A game component's presenter: the labels it writes are named through the game component.
  const TypeInfo* screenType = nullptr;
  void* screenSelf = nullptr;
};

// Tests the kinds of value in turn and throws, quoting `walked`, for a null reference or a value
// without members. The service comes first because such a target has no value to look into.
Subject SubjectOf(const PathTarget& at, const std::string& walked) {
  if (at.service) return {at.service, nullptr};
  const Value::Data& data = at.value.data;
  if (auto* c = std::get_if<Component*>(&data)) {
    if (!*c) throw ConsoleError(walked + " is null");
    Subject subject{&(*c)->Type(), *c, &TypeOf<GameObject>(), (*c)->gameObject()};
    if (Component* screen = (*c)->gameObject()->ScreenOf(**c)) {
      subject.screenType = &screen->Type();
      subject.screenSelf = screen;
    }
    return subject;
  }
  if (auto* o = std::get_if<GameObject*>(&data)) {
    if (!*o) throw ConsoleError(walked + " is null");
    return {&TypeOf<GameObject>(), *o};
  }
  if (auto* r = std::get_if<RecordRef>(&data)) return {r->type, r->ptr};
  // A data asset is held as its name, so the record is loaded by that name here. The const_cast
  // only lets the record fit Subject; `shared` is what makes Member give out no assign for its
  // fields.
  if (at.value.type->kind == Kind::DataAsset && at.value.type->typeInfo) {
    const OptText* name = std::get_if<OptText>(&data);
    if (!name || !*name) throw ConsoleError(walked + " is null");
    const void* asset = DataAssets::LoadRecord(**name, *at.value.type->typeInfo).get();
    Subject subject{at.value.type->typeInfo, const_cast<void*>(asset)};
    subject.shared = true;
    return subject;
  }
  if (at.value.IsVoid()) throw ConsoleError(walked + " gives nothing, so it has no members");
  throw ConsoleError(walked + " is " + ConsoleValues::Print(at.value) + ", which has no members");
}

std::string FieldNames(const TypeInfo& type) {
  std::string names;
  for (const FieldInfo& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
  return names.empty() ? "none" : names;
}

/// Each operation name once, overloads or not.
std::string OperationNames(const TypeInfo& type) {
  // A linear search keeps the names in the order they were declared, which a sorted set would
  // lose.
  std::vector<std::string> names;
  for (const OperationInfo& op : type.operations)
    if (std::find(names.begin(), names.end(), op.name) == names.end()) names.push_back(op.name);
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}

std::string Arguments(size_t count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

}  // namespace

// Each Step either moves `pos` forward or throws, so the loop ends. walked_ is updated only after
// a step succeeds, so an error raised inside a step names the part before it.
PathTarget ConsolePath::Evaluate(const std::string& written) {
  const std::string text = Trim(written);
  if (text.empty()) throw ConsoleError("no path given");
  size_t pos = 0;
  PathTarget at = Root(text, pos);
  walked_ = text.substr(0, pos);
  while (pos < text.size()) {
    Step(text, pos, at);
    walked_ = text.substr(0, pos);
  }
  return at;
}

// Tries the forms in order: @Type with an optional [i], a quoted object name, a static service, a
// singleton written as Type.name, and last a plain object name. A type name therefore wins over an
// object of the same name; quoting the name reaches the object, as quoted text goes straight to
// ObjectRoot.
PathTarget ConsolePath::Root(const std::string& text, size_t& pos) {
  if (text[0] == '@') {
    pos = 1;
    std::string typeName = ReadIdent(text, pos);
    if (typeName.empty()) throw ConsoleError("expected a component type after '@' in " + text);
    const TypeInfo* type = ComponentRegistry::Find(typeName);
    if (!type || type->category != TypeCategory::Component)
      throw ConsoleError("no component type named " + typeName);
    size_t index = 0;
    if (pos < text.size() && text[pos] == '[') {
      size_t close = text.find(']', pos);
      std::string digits = close == std::string::npos ? "" : text.substr(pos + 1, close - pos - 1);
      // At most nine digits keeps std::stoul within range, as 999999999 fits even in 32 bits. A
      // missing ']' leaves `digits` empty and is refused here too, before `close` is used.
      if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        throw ConsoleError("expected @" + typeName + "[i] with i a whole number from 0, in " + text);
      index = std::stoul(digits);
      pos = close + 1;
    }
    // Of that very type: a scroll bar is built on the slider, but @Slider[i] must not count scroll bars.
    std::vector<Component*> all;
    for (Component* component : scene_.FindAll(*type, true))
      if (&component->Type() == type) all.push_back(component);
    if (index >= all.size())
      throw ConsoleError(all.empty() ? "no " + typeName + " exists now"
                                     : "@" + typeName + "[" + std::to_string(index) + "]: only " +
                                           std::to_string(all.size()) + " " + typeName + " exist now");
    return {Value(type->reference, all[index])};
  }

  if (text[0] == '"') {
    std::string name = ReadQuoted(text, pos);
    return ObjectRoot(name, text, pos);
  }

  // An unquoted name ends at a blank or at one of . : [ ( so an object whose name contains one of
  // these has to be written in quotes.
  while (pos < text.size() && !IsBlank(text[pos]) && std::string(".:[(").find(text[pos]) == std::string::npos)
    ++pos;
  std::string name = text.substr(0, pos);
  if (name.empty()) throw ConsoleError("expected an object or type name at the start of " + text);
  // With ':' next, the name must be an object's, as in name:Type, even if a type is called the
  // same.
  bool componentFollows = pos < text.size() && text[pos] == ':';
  if (const TypeInfo* type = ComponentRegistry::Find(name); type && !componentFollows) {
    if (type->category == TypeCategory::StaticService) {
      PathTarget service;
      service.service = type;
      service.readOnlyReason = name + " is a static service; set one of its members";
      return service;
    }
    if (type->singleton && pos < text.size() && text[pos] == '.') {
      // Reads ahead on a copy of `pos`, so when the word is not the singleton's name the text is
      // still whole for ObjectRoot.
      size_t after = pos + 1;
      if (ReadIdent(text, after) == type->singletonName) {
        pos = after;
        PathTarget single{Value(type->reference, type->singleton())};
        single.readOnlyReason = name + "." + type->singletonName + " is set by the game itself";
        return single;
      }
    }
  }
  return ObjectRoot(name, text, pos);
}

// The whole name is looked up first, so an object whose own name contains '/' is found before the
// name is taken as a path through the scene.
PathTarget ConsolePath::ObjectRoot(const std::string& name, const std::string& text, size_t& pos) {
  GameObject* object = scene_.Find(name);
  if (!object && name.find('/') != std::string::npos) object = scene_.FindPath(name);
  if (!object) {
    // The hint separates a component type written without '@' from a name that is neither an
    // object nor a type.
    std::string hint;
    if (const TypeInfo* type = ComponentRegistry::Find(name);
        type && type->category == TypeCategory::Component)
      hint = type->singleton ? " (its single instance is " + name + "." + type->singletonName + ")"
                             : " (for a component of that type write @" + name + ")";
    else if (!ComponentRegistry::Find(name) &&
             (text.compare(pos, 5, ".main") == 0 || text.compare(pos, 9, ".instance") == 0))
      hint = " and no type of that name";  // `Military.main` before the game has a Military
    throw ConsoleError("no object named " + name + hint);
  }
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    std::string typeName = ReadIdent(text, pos);
    const TypeInfo* type = ComponentRegistry::Find(typeName);
    if (typeName.empty() || !type || type->category != TypeCategory::Component)
      throw ConsoleError("no component type named " + (typeName.empty() ? text.substr(pos) : typeName));
    Component* component = object->GetComponent(*type);
    if (!component) throw ConsoleError(name + " has no " + typeName);
    PathTarget target{Value(type->reference, component)};
    target.readOnlyReason = "a component cannot be set; set one of its members";
    return target;
  }
  PathTarget target{Value(Traits<GameObject*>::Desc(), object)};
  target.readOnlyReason = "an object cannot be set; set one of its members";
  return target;
}

// Handles one .member, .operation(...) or [i]. What follows the name decides between field and
// call, and the parentheses are read whole before Call starts, so `pos` is already past them.
void ConsolePath::Step(const std::string& text, size_t& pos, PathTarget& at) {
  char c = text[pos];
  if (c == '.') {
    ++pos;
    std::string name = ReadIdent(text, pos);
    if (name.empty()) throw ConsoleError("expected a member name after " + text.substr(0, pos));
    if (pos < text.size() && text[pos] == '(')
      Call(name, ReadParenthesised(text, pos), at);
    else
      Member(name, at);
    return;
  }
  if (c == '[') {
    size_t close = text.find(']', pos);
    std::string digits = close == std::string::npos ? "" : text.substr(pos + 1, close - pos - 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
      throw ConsoleError("expected [i] with i a whole number from 0 after " + walked_);
    pos = close + 1;
    Index(std::stoul(digits), at);
    return;
  }
  throw ConsoleError("unexpected " + ConsoleValues::Quote(text.substr(pos)) + " after " + walked_);
}

// Looks for a field on the value's own type, then its presenter, then its game object. Events and
// operations of the own type are refused before that search goes on, so an operation hides a field
// of the same name on the object instead of silently reading it.
void ConsolePath::Member(const std::string& name, PathTarget& at) {
  Subject subject = SubjectOf(at, walked_);
  const TypeInfo* type = subject.type;
  void* self = subject.self;
  const FieldInfo* field = type->FindField(name);
  if (!field) {
    if (type->FindEvent(name)) throw ConsoleError(name + " of " + type->name + " is an event, not a value");
    if (!type->FindOperations(name).empty())
      throw ConsoleError(name + " of " + type->name + " is an operation: call it as " + name + "(...)");
    // A game component offers its presenter's members (the labels that show
    // it), then its object's (name, active, position...).
    if (subject.screenType) field = subject.screenType->FindField(name);
    if (field) {
      type = subject.screenType;
      self = subject.screenSelf;
    } else {
      if (subject.fallbackType) field = subject.fallbackType->FindField(name);
      if (!field)
        throw ConsoleError(
            "no member " + name + " on " + type->name + " (its members: " + FieldNames(*type) +
            (subject.screenType ? "; its screen's: " + FieldNames(*subject.screenType) : "") +
            (subject.fallbackType ? "; and its object's: " + FieldNames(*subject.fallbackType) : "") + ")");
      type = subject.fallbackType;
      self = subject.fallbackSelf;
    }
  }
  PathTarget next{field->get(self), nullptr};
  if (subject.shared) {
    next.readOnlyReason =
        walked_ + " is a data asset shared by all that name it; its fields can only be read";
  } else if (field->set) {
    // The setter is bound to the raw pointer `self`, so the assign may be used only while that
    // object lives.
    next.assign = [set = field->set, self](const Value& v) { return set(self, v); };
    next.assignType = field->type;
  } else {
    next.readOnlyReason = name + " of " + type->name + " can only be read";
  }
  at = std::move(next);
}

// Picks one element of a list and, if the list can be written, builds an assign for that element.
void ConsolePath::Index(size_t index, PathTarget& at) {
  const ValueList* list = std::get_if<ValueList>(&at.value.data);
  if (!list) throw ConsoleError(walked_ + " is not a list");
  if (index >= list->size())
    throw ConsoleError(walked_ + "[" + std::to_string(index) + "]: the list has " +
                       std::to_string(list->size()) + (list->size() == 1 ? " element" : " elements"));
  // `list` points into `at`, so the element is copied out and `at` is replaced only at the end.
  PathTarget next{(*list)[index], nullptr};
  if (at.assign && at.value.type->element) {
    // An element is written by writing the whole list back through its member.
    next.assign = [whole = at.value, parent = at.assign, index](const Value& v) {
      // Nested indexes chain through `parent`. With [[1,2],[3,4]], setting [1][0] to 9 makes the
      // inner list [9,4], and the parent then writes [[1,2],[9,4]]. The copy is taken when the
      // path is evaluated, so a change made to the list between then and the write is overwritten.
      Value changed = whole;
      std::get<ValueList>(changed.data)[index] = v;
      return parent(changed);
    };
    next.assignType = at.value.type->element;
  } else {
    // The earlier reason is passed on, so an element of a call's result still reports that the
    // result cannot be set.
    next.readOnlyReason = at.readOnlyReason.empty() ? walked_ + " can only be read" : at.readOnlyReason;
  }
  at = std::move(next);
}

// Takes the overloads from the first of own type, presenter and game object that has the name;
// those of different types are not mixed. An own operation thus hides the object's overloads even
// if only the latter would fit the argument count.
void ConsolePath::Call(const std::string& name, const std::string& argsText, PathTarget& at) {
  Subject subject = SubjectOf(at, walked_);
  std::vector<const OperationInfo*> overloads = subject.type->FindOperations(name);
  void* self = subject.self;
  if (overloads.empty() && subject.screenType) {
    overloads = subject.screenType->FindOperations(name);
    self = subject.screenSelf;
  }
  if (overloads.empty() && subject.fallbackType) {
    overloads = subject.fallbackType->FindOperations(name);
    self = subject.fallbackSelf;
  }
  if (overloads.empty()) {
    if (subject.type->FindField(name))
      throw ConsoleError(name + " of " + subject.type->name + " is not an operation");
    throw ConsoleError("no operation " + name + " on " + subject.type->name +
                       " (its operations: " + OperationNames(*subject.type) +
                       (subject.fallbackType && !subject.fallbackType->operations.empty()
                            ? "; and its object's: " + OperationNames(*subject.fallbackType)
                            : "") +
                       ")");
  }

  std::vector<std::string> argTexts;
  try {
    argTexts = ParseCallArguments(argsText);
  } catch (const CallSyntaxError& e) {
    throw ConsoleError(name + "(" + argsText + "): " + e.what());
  }
  // Only the number of arguments chooses, and the first match in the list wins. If an argument
  // then fails to convert, no other overload with that count is tried.
  const OperationInfo* chosen = nullptr;
  for (const OperationInfo* op : overloads)
    if (op->params.size() == argTexts.size()) {
      chosen = op;
      break;
    }
  if (!chosen) {
    // Builds the list of accepted counts: overloads of 1, 2 and 3 parameters called with none give
    // "takes 1, 2 or 3 arguments, not 0".
    std::string takes;
    for (size_t i = 0; i < overloads.size(); ++i)
      takes += (i == 0                      ? ""
                : i + 1 == overloads.size() ? " or "
                                            : ", ") +
               (i + 1 == overloads.size() ? Arguments(overloads[i]->params.size())
                                          : std::to_string(overloads[i]->params.size()));
    throw ConsoleError(subject.type->name + "." + name + " takes " + takes + ", not " +
                       std::to_string(argTexts.size()));
  }

  // All arguments are read, left to right, before the operation is invoked, so a bad one leaves it
  // uncalled. A path among them may call operations of its own, and those have already run when a
  // later argument fails.
  ValueList args;
  for (size_t i = 0; i < argTexts.size(); ++i) {
    try {
      args.push_back(ReadValue(argTexts[i], *chosen->params[i]));
    } catch (const ConsoleError& e) {
      throw ConsoleError("argument " + std::to_string(i + 1) + " of " + name + ": " + e.what());
    }
  }
  // The path walked so far is kept: an argument that is a path walks its own.
  std::string walked = walked_;
  Value result = chosen->invoke(self, args);
  walked_ = walked;
  at = PathTarget{std::move(result), nullptr};
  at.called = true;
  at.readOnlyReason = "the result of " + name + " cannot be set";
}

// A literal is tried first, and only text that is not one is evaluated as a path, whose value is
// then converted to `type`.
Value ConsolePath::ReadValue(const std::string& text, const TypeDesc& type) {
  Value literal;
  if (values_.ReadLiteral(text, type, literal)) return literal;
  std::string walked = walked_;
  PathTarget target;
  try {
    target = Evaluate(text);
  } catch (const ConsoleError& e) {
    // Evaluate has overwritten walked_ with the argument's path. It is put back on failure as well
    // as on success, so that later messages name the outer path.
    walked_ = walked;
    throw ConsoleError(Trim(text) + " is neither a JSON value nor a path: " + e.what());
  }
  walked_ = walked;
  if (target.service) throw ConsoleError(Trim(text) + " is a static service, not a value");
  return ConsoleValues::Convert(target.value, type);
}

}  // namespace tl
