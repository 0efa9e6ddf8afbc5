#pragma once
// Widget and animation events: bindings written in the scene data (a target
// component, one of its declared operations and fixed arguments) plus
// listeners that code connects at run time.

#include <functional>
#include <string>
#include <vector>

#include "runtime/ref.h"
#include "runtime/type_info.h"
#include "runtime/world.h"

namespace tl {

class Component;

/// One scene-data binding of an event to an operation.
struct Binding {
  Ref<Component> target;
  const OperationInfo* operation = nullptr;
  ValueList args;           // fixed arguments; empty means "pass the event's own value"
  std::string description;  // as written in the scene, for messages
};

/// An event with its bindings and listeners. Firing runs the bindings in scene
/// order and then the listeners; an error in one is logged and the rest still run.
class Signal {
 public:
  std::vector<Binding> bindings;

  void Connect(std::function<void(const ValueList&)> listener) { listeners_.push_back(std::move(listener)); }
  void Fire(const ValueList& eventArgs = {}) const;
  void Fire(float value) const;
  void Fire(bool value) const;
  void Fire(const std::string& value) const;

  /// While one lives, no event fires in the world it was made in: a saved
  /// game being put back writes values whose consequences are already part
  /// of what it saved.
  class Mute {
   public:
    Mute() : muted_(*mutes_) { ++muted_; }
    ~Mute() { --muted_; }
    Mute(const Mute&) = delete;
    Mute& operator=(const Mute&) = delete;

   private:
    int& muted_;
  };

 private:
  std::vector<std::function<void(const ValueList&)>> listeners_;
  static inline WorldValue<int> mutes_;  // Mutes living in each world
};

}  // namespace tl
