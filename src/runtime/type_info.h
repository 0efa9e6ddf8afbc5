#pragma once
// Declared fields and operations of components, records, static services and
// enumerations. Each type describes itself once (a static Describe next to the
// class); the scene loader, event bindings and the console all read it here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/member_call.h"
#include "runtime/value.h"

namespace tl {

class Component;
class Signal;

/// A declared event (button click, value changed, clip end): how the scene
/// loader and object copies reach its bindings, and what it passes along.
struct EventInfo {
  std::string name;
  std::function<Signal*(void* self)> access;
  /// The value firing hands to a binding written with no arguments: nothing
  /// (Kind::Void), a number, a bool or a text.
  const TypeDesc* value = &kVoidDesc;
};

/// Names and values of an enumeration whose members count up from 0.
struct EnumInfo {
  EnumInfo(const char* typeName, const char* memberList);
  std::string name;
  std::vector<std::string> members;  // index = value

  /// The member name of value, or the number as text for an undeclared value.
  std::string NameOf(int value) const;
  /// The value of a member name; -1 when there is none.
  int ValueOf(const std::string& member) const;
};

/// One declared field or property: `field.get(self)` reads it and
/// `field.set(self, value)` writes it. `set` is empty for read-only members;
/// it returns false when the value has the wrong kind.
struct FieldInfo {
  std::string name;
  const TypeDesc* type = &kVoidDesc;
  MemberCall<Value(void* self)> get;
  MemberCall<bool(void* self, const Value& value)> set;
};

/// One declared operation. Several may share a name when they differ in the
/// number of arguments.
struct OperationInfo {
  std::string name;
  std::vector<const TypeDesc*> params;
  const TypeDesc* result = &kVoidDesc;
  MemberCall<Value(void* self, const ValueList& args)> invoke;
};

enum class TypeCategory { Component, Record, StaticService, Object };

struct TypeInfo {
  TypeInfo() = default;
  // Descriptions of references point back here, so a type stays where it was made.
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  std::string name;
  TypeCategory category = TypeCategory::Component;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<EventInfo> events;
  /// Components: a fresh instance with its constructed values.
  std::function<std::shared_ptr<Component>()> create;
  /// Records: a fresh record, for the scene loader to fill field by field.
  std::function<std::shared_ptr<void>()> newRecord;
  /// The registered single instance (`main`, `instance`), if the type has one.
  std::string singletonName;
  std::function<Component*()> singleton;  // the current world's single instance
  /// Components: the declared type this one is built on (Scrollbar on Slider), or none.
  const TypeInfo* base = nullptr;
  /// Components: the game component this one shows on the screen, or none.
  /// Its fields stand in for members the game component does not declare
  /// (a console path names a label through the game component it reports on).
  const TypeInfo* screenOf = nullptr;
  /// Components: its Update only shows the game to the player (labels, charts,
  /// a guide), so a copy of the game run on the side, which nobody sees, skips it.
  bool showsOnly = false;
  bool described = false;
  /// Components: what a reference to one of this type is (a field, a console path).
  const TypeDesc reference{Kind::Component, nullptr, this};

  /// Is this type `other`, or built on it? What a search by type compares.
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base)
      if (type == &other) return true;
    return false;
  }
  const FieldInfo* FindField(const std::string& fieldName) const;
  /// Operations of that name, in declaration order.
  std::vector<const OperationInfo*> FindOperations(const std::string& opName) const;
  const EventInfo* FindEvent(const std::string& eventName) const;
};

/// Storage of a type's metadata. Taking its address never runs Describe, so
/// types that refer to each other can be described in any order.
template <class T>
TypeInfo& TypeStorage() {
  static TypeInfo info;
  return info;
}

template <class T>
class TypeBuilder;

/// The described metadata of T (T::Describe runs on first use).
template <class T>
const TypeInfo& TypeOf() {
  TypeInfo& info = TypeStorage<T>();
  if (!info.described) {
    info.described = true;
    info.name = T::kTypeName;
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  }
  return info;
}

}  // namespace tl

/// Declares an enumeration with members counting from 0 and its metadata.
#define TL_ENUM(Name, ...)                                 \
  enum class Name : int32_t { __VA_ARGS__ };               \
  inline const ::tl::EnumInfo& EnumInfoOf(Name) {          \
    static const ::tl::EnumInfo info(#Name, #__VA_ARGS__); \
    return info;                                           \
  }
