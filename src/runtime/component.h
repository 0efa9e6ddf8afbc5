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
  /// The screen's kind, size or text size changed, or a saved moment was put
  /// back: a component that fits itself to the screen fits again (see Scene::ScreenChanged).
  virtual void ScreenChanged() {}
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

/// `c` as a T when its declared type is T or built on T, else null. Searches
/// ask this of hundreds of components a frame, so it compares type identities
/// rather than casting (a failing cast compares type names).
template <class T, class C>
T* ComponentAs(C* c) {
  using Plain = std::remove_const_t<T>;
  static_assert(std::is_same_v<decltype(&Plain::Describe), void (*)(TypeBuilder<Plain>&)>,
                "searches by type need a type that declares itself");
  if (!c || !c->Type().IsA(TypeStorage<Plain>())) return nullptr;
  return static_cast<T*>(c);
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

#define TL_COMPONENT_NAMED(T, declaredName) TL_COMPONENT_BUILT_ON(T, declaredName, ::tl::Component)

/// A component class derived from another declared component (Scrollbar from
/// Slider) names it here, so a search for the base finds this one too.
#define TL_COMPONENT_BUILT_ON(T, declaredName, Base)                           \
  TL_TYPE_NAMED(T, declaredName)                                               \
  using DescribedBase = Base;                                                  \
  const ::tl::TypeInfo& Type() const override {                                \
    return ::tl::TypeOf<T>();                                                  \
  }                                                                            \
  bool HasOwnUpdate() const override {                                         \
    return !std::is_same_v<decltype(&T::Update), void (::tl::Component::*)()>; \
  }                                                                            \
  bool HasOwnStart() const override {                                          \
    return !std::is_same_v<decltype(&T::Start), void (::tl::Component::*)()>;  \
  }
