#pragma once
// The runtime's dynamic value: what the scene loader, event bindings and the
// console pass around when they read, write or call a component member by name.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tl {

class GameObject;
class Component;
struct TypeInfo;
struct EnumInfo;

/// Red, green, blue and opacity, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
};

struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;
};

/// World coordinates (z is kept for ordering only).
struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};

/// A picture asset, by name ("map/chest_full" is assets/sprites/map/chest_full.png or .svg); empty is none.
struct Sprite {
  std::string name;
  bool operator==(const Sprite&) const = default;
  explicit operator bool() const { return !name.empty(); }
};

/// A sound recording asset, by name ("sounds/coin" is assets/sounds/coin.wav); empty is none.
struct AudioClip {
  std::string name;
  bool operator==(const AudioClip&) const = default;
  explicit operator bool() const { return !name.empty(); }
};

/// Text that may be absent (the "no text" of the localized store).
using OptText = std::optional<std::string>;

enum class Kind {
  Void,
  Bool,
  Int,
  Float,
  Text,
  Enum,
  Color,
  Vector3,
  Object,     // reference to a scene object
  Component,  // reference to a component of a given type
  Sprite,
  AudioClip,
  List,
  Record,     // a plain value record with its own declared fields (e.g. a sound entry)
  DataAsset,  // a shared data asset, held by its name (text data); typeInfo is its record type
};

/// Describes the kind of a field, parameter or result, with the details that
/// parsing and printing need. Each is made once (per C++ type, or per declared
/// type for its references) and never moves, so fields, operations and values
/// all point at the same one.
struct TypeDesc {
  Kind kind = Kind::Void;
  const EnumInfo* enumInfo = nullptr;  // Kind::Enum
  const TypeInfo* typeInfo = nullptr;  // Kind::Component and Kind::Record
  const TypeDesc* element = nullptr;   // Kind::List
  bool nullableText = false;           // Kind::Text that may be absent
  std::string Name() const;
};

/// The description of nothing: what an empty value holds.
inline constexpr TypeDesc kVoidDesc{};

struct Value;
using ValueList = std::vector<Value>;

/// A record value: a pointer to the live record and its type, so members can
/// be reached through it. Lives only as long as its owner.
struct RecordRef {
  void* ptr = nullptr;
  const TypeInfo* type = nullptr;
};

struct Value {
  using Data = std::variant<std::monostate, bool, int32_t, float, OptText, Color, Vector3, GameObject*,
                            Component*, Sprite, AudioClip, ValueList, RecordRef>;
  const TypeDesc* type = &kVoidDesc;  // never null; shared, see TypeDesc
  Data data;

  Value() = default;
  Value(const TypeDesc& t, Data d) : type(&t), data(std::move(d)) {}
  // A value only points at its description, so a temporary one would dangle.
  Value(const TypeDesc&& t, Data d) = delete;

  static Value Void() { return {}; }
  bool IsVoid() const { return type->kind == Kind::Void; }
};

}  // namespace tl
