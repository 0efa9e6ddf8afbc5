#pragma once
// A non-owning reference to a scene object or component that turns null when
// its target is removed, so a field never dangles.

#include <memory>

namespace tl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
  }

  /// The target, or null when none was set or it has been removed.
  T* get() const { return ptr_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace tl
