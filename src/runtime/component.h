#pragma once
// Base of every scene component: a handful of lifecycle hooks that the scene
// calls in the order of one frame, plus waits and timers on game time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "runtime/type_builder.h"

namespace tl {

class GameObject;
class Scene;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  virtual const TypeInfo& Type() const = 0;

  /// Right after the scene data has set the fields (before any scene start).
  virtual void Created() {}
  /// Each time the object becomes shown.
  virtual void Enabled() {}
  /// Each time the object becomes hidden.
  virtual void Disabled() {}
  /// Once, before the first frame in which the object is shown.
  virtual void Start() {}
  /// Every frame while the object is shown.
  virtual void Update() {}
  /// False when the class keeps the empty Update above, so the frame skips it
  /// (most components of a scene are widgets that have none).
  virtual bool HasOwnUpdate() const { return true; }
  /// The same for Start: a start without one changes nothing but the flag.
  virtual bool HasOwnStart() const { return true; }
  /// When the object is removed (with its scene or on its own).
  virtual void Removed() {}
  /// The player tapped a collision shape of this object.
  virtual void Tapped() {}
  /// A collision of this object's body with another body began.
  virtual void CollisionBegan(GameObject* /*other*/) {}

  GameObject* gameObject() const { return gameObject_; }
  Scene& scene() const;

  /// Runs `step` once after `seconds` of game time (a resumable wait).
  /// Dropped when this component is removed.
  void After(float seconds, std::function<void()> step);
  /// Runs `step` every `interval` seconds of game time, the first time after `firstDelay`.
  void Every(float firstDelay, float interval, std::function<void()> step);

  // Set by the scene; components never touch these.
  GameObject* gameObject_ = nullptr;
  bool created_ = false;  // Created has run
  bool enabled_ = false;  // the last of Enabled/Disabled to run was Enabled
  bool started_ = false;
  // Added by code to a live object (a sound source of the sound player), so
  // its maker makes it again and a saved game leaves it out.
  bool addedLive_ = false;
};

/// `c` as a T, or null, exactly as dynamic_cast answers. Every frame asks this
/// of hundreds of components and the answer is nearly always no, which a cast
/// finds only after comparing type names; so a no is kept per concrete type.
namespace detail {
// A small open-addressed table per T of the concrete types seen; a game has a
// few dozen, and should it ever have more the cast simply runs every time.
template <class T>
bool SurelyNot(const Component& c) {
  struct Entry {
    const TypeInfo* type = nullptr;
    bool isNot = false;
  };
  static constexpr size_t kSize = 256;
  static Entry table[kSize];
  const TypeInfo* type = &c.Type();
  size_t at = (reinterpret_cast<uintptr_t>(type) >> 4) % kSize;
  for (size_t probe = 0; probe < 16; ++probe, at = (at + 1) % kSize) {
    Entry& entry = table[at];
    if (entry.type == type) return entry.isNot;
    if (!entry.type) {
      entry = {type, dynamic_cast<const T*>(&c) == nullptr};
      return entry.isNot;
    }
  }
  return dynamic_cast<const T*>(&c) == nullptr;
}
}  // namespace detail
template <class T, class C>
T* ComponentAs(C* c) {
  if (!c || detail::SurelyNot<std::remove_const_t<T>>(*c)) return nullptr;
  return dynamic_cast<T*>(c);
}

}  // namespace tl

/// Declares the metadata hooks of a component or record class.
#define TL_TYPE(T) TL_TYPE_NAMED(T, #T)

/// The same, for a class whose scenes know it by another (older) name.
#define TL_TYPE_NAMED(T, declaredName)                   \
 public:                                                 \
  static constexpr const char* kTypeName = declaredName; \
  static void Describe(::tl::TypeBuilder<T>& t);

#define TL_COMPONENT(T) TL_COMPONENT_NAMED(T, #T)

#define TL_COMPONENT_NAMED(T, declaredName)                                    \
  TL_TYPE_NAMED(T, declaredName)                                               \
  const ::tl::TypeInfo& Type() const override {                                \
    return ::tl::TypeOf<T>();                                                  \
  }                                                                            \
  bool HasOwnUpdate() const override {                                         \
    return !std::is_same_v<decltype(&T::Update), void (::tl::Component::*)()>; \
  }                                                                            \
  bool HasOwnStart() const override {                                          \
    return !std::is_same_v<decltype(&T::Start), void (::tl::Component::*)()>;  \
  }
