#pragma once
// A typed announcement from a game component to whoever listens (the screen's
// presenters): the sender never knows its listeners, and a listening component
// that is removed simply stops hearing. A broadcast is declared once, as a
// static; its listeners belong to the world they listened in, so a copy of
// the game raises only to its own presenters.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/component.h"
#include "runtime/world.h"

namespace tl {

template <class... Args>
class Broadcast {
 public:
  using Listener = std::function<void(Args...)>;

  constexpr Broadcast() = default;
  Broadcast(const Broadcast&) = delete;
  Broadcast& operator=(const Broadcast&) = delete;

  /// `heard` runs on every Raise in the current world for as long as `listener` lives.
  void Listen(Component& listener, Listener heard) {
    (*listeners_).push_back({listener.weak_from_this(), std::move(heard)});
  }

  /// Tells every live listener of the current world, in the order they started listening.
  void Raise(Args... args) {
    std::vector<Entry>& listeners = *listeners_;
    // Listening while hearing is allowed: only those listening now hear this one.
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners[i].owner.expired()) continue;
      Listener heard = listeners[i].heard;  // a copy: the list may grow meanwhile
      heard(args...);
    }
    std::erase_if(listeners, [](const Entry& entry) { return entry.owner.expired(); });
  }

 private:
  struct Entry {
    std::weak_ptr<Component> owner;
    Listener heard;
  };
  WorldValue<std::vector<Entry>> listeners_;
};

}  // namespace tl
