#pragma once
// Records that a component keeps in a list and that other objects point at:
// the list owns each record through a shared pointer, and a RecordLink follows
// it without owning it, so a link outliving its record (a holder that lives
// across scene loads) reads as none instead of dangling.

#include <memory>
#include <type_traits>

#include "runtime/value_traits.h"

namespace tl {

template <class T>
class RecordLink {
 public:
  RecordLink() = default;
  RecordLink(std::nullptr_t) {}
  RecordLink(const std::shared_ptr<T>& record) : ptr_(record) {}
  explicit RecordLink(std::weak_ptr<T> record) : ptr_(std::move(record)) {}

  /// The record, or null when none was set or its owner has dropped it.
  /// Valid until the owner changes its list; do not keep the pointer.
  T* get() const { return ptr_.lock().get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool operator==(const RecordLink& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { ptr_.reset(); }

 private:
  std::weak_ptr<T> ptr_;
};

/// An owned record in a list field: read, printed and reached like a plain record.
template <DescribedRecord T>
struct ValueTraits<std::shared_ptr<T>> {
  static const TypeDesc& Desc() { return ValueTraits<T>::Desc(); }
  static Value ToValue(const std::shared_ptr<T>& v) {
    TypeOf<T>();
    return {Desc(), RecordRef{v.get(), &TypeStorage<T>()}};
  }
  /// Written values are copied into a record of its own.
  static bool FromValue(const Value& v, std::shared_ptr<T>& out) {
    const RecordRef* r = std::get_if<RecordRef>(&v.data);
    if (!r || r->type != &TypeStorage<T>()) return false;
    out = r->ptr ? std::make_shared<T>(*static_cast<const T*>(r->ptr)) : nullptr;
    return true;
  }
};

/// A link prints as the record it points at (or null). It can be written with
/// a record that some list owns (the console's @Manager.list[3]); a loose copy
/// has no owner to follow and is refused.
template <DescribedRecord T>
struct ValueTraits<RecordLink<T>> {
  static const TypeDesc& Desc() { return ValueTraits<T>::Desc(); }
  static Value ToValue(const RecordLink<T>& v) {
    TypeOf<T>();
    return {Desc(), RecordRef{v.get(), &TypeStorage<T>()}};
  }
  static bool FromValue(const Value& v, RecordLink<T>& out) {
    static_assert(std::is_base_of_v<std::enable_shared_from_this<T>, T>,
                  "a linked record must know its shared owner");
    const RecordRef* r = std::get_if<RecordRef>(&v.data);
    if (!r || r->type != &TypeStorage<T>()) return false;
    if (!r->ptr) {
      out.reset();
      return true;
    }
    std::weak_ptr<T> owner = static_cast<T*>(r->ptr)->weak_from_this();
    if (owner.expired()) return false;
    out = RecordLink<T>(std::move(owner));
    return true;
  }
};

}  // namespace tl
