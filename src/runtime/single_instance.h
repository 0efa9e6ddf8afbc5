#pragma once
// The base of a scene's one-of-a-kind manager: T::main is the instance from
// its creation until it is removed, so the others can reach it by name. Each
// world has its own: a copy of the game reaches its own managers.

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/world.h"

namespace tl {

template <class T>
class SingleInstance : public Component {
 public:
  /// The scene's single instance; set when created, cleared when removed.
  static inline WorldInstance<T> main;

  void Created() override { main = static_cast<T*>(this); }
  void Removed() override {
    if (main == static_cast<T*>(this)) main = nullptr;
  }
};

/// Points each reference at its type's single instance: what a manager does in
/// Start for the others it works with (`ReachMains(economy, stability);`).
template <class... T>
void ReachMains(Ref<T>&... references) {
  ((references = T::main.get()), ...);
}

}  // namespace tl
