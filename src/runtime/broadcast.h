#pragma once
// A typed announcement from a game component to whoever listens (the screen's
// presenters): the sender never knows its listeners, and a listening component
// that is removed simply stops hearing.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/component.h"

namespace tl {

template <class... Args>
class Broadcast {
 public:
  using Listener = std::function<void(Args...)>;

  /// `heard` runs on every Raise for as long as `listener` lives.
  void Listen(Component& listener, Listener heard) {
    listeners_.push_back({listener.weak_from_this(), std::move(heard)});
  }

  /// Tells every live listener, in the order they started listening.
  void Raise(Args... args) {
    // Listening while hearing is allowed: only those listening now hear this one.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners_[i].owner.expired()) continue;
      Listener heard = listeners_[i].heard;  // a copy: the list may grow meanwhile
      heard(args...);
    }
    std::erase_if(listeners_, [](const Entry& entry) { return entry.owner.expired(); });
  }

 private:
  struct Entry {
    std::weak_ptr<Component> owner;
    Listener heard;
  };
  std::vector<Entry> listeners_;
};

}  // namespace tl
