#pragma once
// Base of every scene component: a handful of lifecycle hooks that the scene
// calls in the order of one frame, plus waits and timers on game time.

#include <functional>
#include <memory>
#include <string>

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
};

}  // namespace tl

/// Declares the metadata hooks of a component or record class.
#define TL_TYPE(T)                             \
 public:                                       \
  static constexpr const char* kTypeName = #T; \
  static void Describe(::tl::TypeBuilder<T>& t);

#define TL_COMPONENT(T)                         \
  TL_TYPE(T)                                    \
  const ::tl::TypeInfo& Type() const override { \
    return ::tl::TypeOf<T>();                   \
  }
