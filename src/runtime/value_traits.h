/*
 * Converts C++ values to the dynamic Value and back, with the conversion picked at compile time
 * from the C++ type. In each specialization Desc gives the shared description, ToValue wraps and
 * FromValue unwraps, returning false when the Value holds the wrong alternative. That check looks
 * at the data stored in the variant, not at Value::type. References and lists delegate to the
 * traits of what they hold, so nested types work by composition.
 */
#pragma once
// How each C++ field type maps to a dynamic Value and back.

#include <type_traits>

#include "runtime/ref.h"
#include "runtime/type_info.h"
#include "runtime/value.h"

namespace tl {

class GameObject;
class Component;

// Declared without a body, so a type that no specialization covers fails to compile.
template <class T, class = void>
struct ValueTraits;

// Components have a Describe as well, so they are ruled out explicitly: they travel as pointers,
// records as a RecordRef.
template <class T>
concept DescribedRecord = requires(TypeBuilder<T>& b) {
  T::Describe(b);
}
&&!std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>;

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

/// The one description of a kind that needs no details.
template <Kind K>
const TypeDesc& KindDesc() {
  // Static, because a Value keeps only a pointer to its description.
  static constexpr TypeDesc desc{K};
  return desc;
}

/// Values of the simple kinds, held directly in the variant.
template <class T, Kind K>
struct PlainTraits {
  static const TypeDesc& Desc() { return KindDesc<K>(); }
  static Value ToValue(const T& v) { return {Desc(), v}; }
  static bool FromValue(const Value& v, T& out) {
    // Matches the exact alternative without converting; on failure `out` keeps its old value.
    if (const T* p = std::get_if<T>(&v.data)) {
      out = *p;
      return true;
    }
    return false;
  }
};

template <>
struct ValueTraits<bool> : PlainTraits<bool, Kind::Bool> {};
template <>
struct ValueTraits<Color> : PlainTraits<Color, Kind::Color> {};
template <>
struct ValueTraits<Vector3> : PlainTraits<Vector3, Kind::Vector3> {};
template <>
struct ValueTraits<Sprite> : PlainTraits<Sprite, Kind::Sprite> {};
template <>
struct ValueTraits<AudioClip> : PlainTraits<AudioClip, Kind::AudioClip> {};

// An enum's Value also holds an int32_t, so it is accepted here as a plain number.
template <>
struct ValueTraits<int32_t> : PlainTraits<int32_t, Kind::Int> {};

template <>
struct ValueTraits<float> {
  static const TypeDesc& Desc() { return KindDesc<Kind::Float>(); }
  static Value ToValue(float v) { return {Desc(), v}; }
  static bool FromValue(const Value& v, float& out) {
    if (const float* f = std::get_if<float>(&v.data)) {
      out = *f;
      return true;
    }
    // A whole number such as 3 also fits a float, though an int32_t refuses a float. Above 2^24
    // the result may round: 16777217 becomes 16777216.
    if (const int32_t* i = std::get_if<int32_t>(&v.data)) {
      out = static_cast<float>(*i);
      return true;
    }
    return false;
  }
};

template <>
struct ValueTraits<std::string> {
  static const TypeDesc& Desc() { return KindDesc<Kind::Text>(); }
  // Wrapped in OptText because the variant has no alternative for a plain string.
  static Value ToValue(const std::string& v) { return {Desc(), OptText(v)}; }
  static bool FromValue(const Value& v, std::string& out) {
    if (const OptText* t = std::get_if<OptText>(&v.data)) {
      // A std::string cannot express absence, so an absent text still succeeds here; the OptText
      // traits keep the difference.
      out = t->value_or("");
      return true;
    }
    return false;
  }
};

template <>
struct ValueTraits<OptText> {
  static const TypeDesc& Desc() {
    static constexpr TypeDesc desc{.kind = Kind::Text, .nullableText = true};
    return desc;
  }
  static Value ToValue(const OptText& v) { return {Desc(), v}; }
  static bool FromValue(const Value& v, OptText& out) {
    if (const OptText* t = std::get_if<OptText>(&v.data)) {
      out = *t;
      return true;
    }
    return false;
  }
};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
  static const TypeDesc& Desc() {
    // E{} only selects the EnumInfoOf overload that TL_ENUM generated for this enumeration.
    static const TypeDesc desc{.kind = Kind::Enum, .enumInfo = &EnumInfoOf(E{})};
    return desc;
  }
  static Value ToValue(E v) { return {Desc(), static_cast<int32_t>(v)}; }
  static bool FromValue(const Value& v, E& out) {
    if (const int32_t* i = std::get_if<int32_t>(&v.data)) {
      // The number is taken without comparing it to the declared members; EnumInfo::NameOf prints
      // an undeclared one as digits.
      out = static_cast<E>(*i);
      return true;
    }
    return false;
  }
};

template <>
struct ValueTraits<GameObject*> : PlainTraits<GameObject*, Kind::Object> {};

// A template so its body is compiled only where GameObject is complete.
template <class G>
requires std::is_same_v<G, Ref<GameObject>>
struct ValueTraits<G> {
  static const TypeDesc& Desc() { return ValueTraits<GameObject*>::Desc(); }
  static Value ToValue(const Ref<GameObject>& v) { return {Desc(), v.get()}; }
  static bool FromValue(const Value& v, Ref<GameObject>& out) {
    GameObject* p = nullptr;
    if (!ValueTraits<GameObject*>::FromValue(v, p)) return false;
    // Assigned only after success, so a failed conversion leaves the reference as it was.
    out = p;
    return true;
  }
};

template <ComponentType T>
struct ValueTraits<T*> {
  static const TypeDesc& Desc() { return TypeStorage<T>().reference; }
  // The variant stores components by their base pointer; FromValue recovers the concrete type.
  static Value ToValue(T* v) { return {Desc(), static_cast<Component*>(v)}; }
  static bool FromValue(const Value& v, T*& out) {
    Component* const* p = std::get_if<Component*>(&v.data);
    if (!p) return false;
    // A null reference is a valid value and clears the target, whereas a null from the cast below
    // means a component of another type.
    if (!*p) {
      out = nullptr;
      return true;
    }
    out = dynamic_cast<T*>(*p);
    return out != nullptr;
  }
};

template <ComponentType T>
struct ValueTraits<Ref<T>> {
  static const TypeDesc& Desc() { return ValueTraits<T*>::Desc(); }
  static Value ToValue(const Ref<T>& v) { return ValueTraits<T*>::ToValue(v.get()); }
  static bool FromValue(const Value& v, Ref<T>& out) {
    T* p = nullptr;
    if (!ValueTraits<T*>::FromValue(v, p)) return false;
    out = p;
    return true;
  }
};

template <DescribedRecord T>
struct ValueTraits<T> {
  static const TypeDesc& Desc() {
    static const TypeDesc desc{.kind = Kind::Record, .typeInfo = &TypeStorage<T>()};
    return desc;
  }
  /// A record value points at the live record, so its members can be reached.
  static Value ToValue(const T& v) {
    // Desc only takes the storage address, so this call makes sure the fields are described before
    // anyone follows the pointer.
    TypeOf<T>();
    return {Desc(), RecordRef{const_cast<T*>(&v), &TypeStorage<T>()}};
  }
  static bool FromValue(const Value& v, T& out) {
    const RecordRef* r = std::get_if<RecordRef>(&v.data);
    // Types are compared by the address of their TypeInfo, so only the very same record type
    // matches.
    if (!r || r->type != &TypeStorage<T>() || !r->ptr) return false;
    out = *static_cast<const T*>(r->ptr);
    return true;
  }
};

template <class T>
struct ValueTraits<std::vector<T>> {
  static const TypeDesc& Desc() {
    static const TypeDesc desc{.kind = Kind::List, .element = &ValueTraits<T>::Desc()};
    return desc;
  }
  static Value ToValue(const std::vector<T>& v) {
    ValueList list;
    list.reserve(v.size());
    // Record elements become pointers into `v`, so the list is usable only while that vector keeps
    // its elements in place.
    for (const T& e : v) list.push_back(ValueTraits<T>::ToValue(e));
    return {Desc(), std::move(list)};
  }
  static bool FromValue(const Value& v, std::vector<T>& out) {
    const ValueList* list = std::get_if<ValueList>(&v.data);
    if (!list) return false;
    // Built aside so that one bad element leaves `out` untouched; T must be default constructible.
    std::vector<T> result(list->size());
    for (size_t i = 0; i < list->size(); ++i)
      if (!ValueTraits<T>::FromValue((*list)[i], result[i])) return false;
    out = std::move(result);
    return true;
  }
};

// Strips const and references, so a `const std::string&` parameter uses the std::string traits.
template <class T>
using Traits = ValueTraits<std::remove_cvref_t<T>>;

}  // namespace tl
