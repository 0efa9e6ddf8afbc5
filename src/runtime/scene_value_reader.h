#pragma once
// Turns JSON written by hand (scene files, call arguments) into Values of a
// declared kind, and binds event call lists, with errors that name the place.

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/type_info.h"

namespace tl {

class GameObject;
class Signal;

/// A value that does not fit its declared kind. `place` is the JSON pointer of
/// the offending part ("/objects/3/components/Label/color").
class SceneValueError : public std::runtime_error {
 public:
  SceneValueError(std::string place, const std::string& message)
      : std::runtime_error(message), place_(std::move(place)) {}
  const std::string& place() const { return place_; }

 private:
  std::string place_;
};

/// Where the names written in values lead.
class ValueContext {
 public:
  virtual ~ValueContext() = default;
  /// The object named (first in the context's order) or at a path
  /// "Canvas/Economy/Buy"; null when there is none.
  virtual GameObject* FindObject(const std::string& nameOrPath) const = 0;
  /// The record that `link` ({"$link": object, "type", "field", "index"})
  /// points at in a list another object holds. Only saved games write links.
  virtual RecordRef FindLinkedRecord(const nlohmann::ordered_json& link, const std::string& place) const;
};

/// Whether `json` is written as a link to a record held elsewhere.
bool IsRecordLink(const nlohmann::ordered_json& json);

/// An operation chosen among its overloads, with its fixed arguments converted.
struct ResolvedCall {
  const OperationInfo* operation = nullptr;
  ValueList args;  // empty with a one-parameter operation: the event's own value goes there
};

class SceneValueReader {
 public:
  explicit SceneValueReader(const ValueContext& context) : context_(context) {}

  /// `json` as a value of kind `type`. Throws SceneValueError.
  Value Read(const nlohmann::ordered_json& json, const TypeDesc& type, const std::string& place);

  /// Sets the declared field or event `member` of `self` (a `type`) from
  /// `json`. Throws SceneValueError for an unknown member, a read-only one or
  /// a value that does not fit.
  void SetMember(void* self, const TypeInfo& type, const std::string& member,
                 const nlohmann::ordered_json& json, const std::string& place);

  /// Adds the bindings of a JSON array of call texts to `signal`, the
  /// declared `event`. Refuses a call the event could never run.
  void BindEvent(const nlohmann::ordered_json& json, const EventInfo& event, Signal& signal,
                 const std::string& place);

  /// Picks the overload of `operation` on `type` that takes `args` (JSON
  /// texts) and converts them by its parameter kinds. No arguments may also
  /// select an operation of exactly one parameter that takes what `event`
  /// passes, which then receives it; null `event` means no event value.
  ResolvedCall ResolveCall(const TypeInfo& type, const std::string& operation,
                           const std::vector<std::string>& args, const EventInfo* event,
                           const std::string& place);

  /// Whether values of this kind name objects, so every object must exist
  /// before they can be read. Records holding events count too.
  static bool NamesObjects(const TypeDesc& type);
  static bool NamesObjects(const TypeInfo& record);

 private:
  GameObject* ReadObject(const nlohmann::ordered_json& json, const std::string& place) const;
  /// Whether one of `files` is in the assets folder; each is looked for once
  /// per reader (a scene names the same pictures hundreds of times).
  bool AnyAssetExists(const std::vector<std::string>& files);

  const ValueContext& context_;
  std::unordered_map<std::string, bool> assetsFound_;
  /// Record values point into these until the field that takes them copies them.
  std::vector<std::shared_ptr<void>> records_;
};

/// `key` as one token of a JSON pointer ('~' and '/' escaped).
std::string PointerToken(const std::string& key);

}  // namespace tl
