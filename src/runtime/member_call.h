#pragma once
// A plain function bound to one member pointer: the pointer is kept by value
// beside a function instantiated for its type, so reading a field or calling
// an operation by name costs one indirect call and never allocates.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace tl {

template <class Signature>
class MemberCall;

template <class R, class... A>
class MemberCall<R(A...)> {
 public:
  /// Largest member pointer kept: a member function pointer is two words.
  static constexpr size_t kPointerSize = 2 * sizeof(void*);
  using Function = R (*)(const void* pointer, A... args);

  MemberCall() = default;
  /// `function` is called with a copy of `pointer` (a member, member function or free function pointer).
  template <class P>
  MemberCall(Function function, P pointer) : function_(function) {
    static_assert(sizeof(P) <= kPointerSize && std::is_trivially_copyable_v<P>);
    std::memcpy(pointer_, &pointer, sizeof(P));
  }

  R operator()(A... args) const { return function_(pointer_, args...); }
  explicit operator bool() const { return function_ != nullptr; }

 private:
  Function function_ = nullptr;
  alignas(std::max_align_t) unsigned char pointer_[kPointerSize] = {};
};

/// The pointer a MemberCall keeps, as the type its function was made for.
template <class P>
P KeptPointer(const void* kept) {
  P pointer;
  std::memcpy(&pointer, kept, sizeof(P));
  return pointer;
}

}  // namespace tl
