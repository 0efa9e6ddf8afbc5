#pragma once
// The chained declaration a type writes in its Describe: fields, properties,
// operations and its single instance, each by the name the game uses.

#include <stdexcept>
#include <tuple>
#include <utility>

#include "runtime/type_info.h"
#include "runtime/value_traits.h"

namespace tl {

namespace detail {

template <class... A, size_t... I>
bool ConvertArgs(const ValueList& args, std::tuple<std::remove_cvref_t<A>...>& out,
                 std::index_sequence<I...>) {
  return (Traits<A>::FromValue(args[I], std::get<I>(out)) && ...);
}

template <class R, class F, class Tuple>
Value CallAndWrap(F&& f, Tuple& args) {
  if constexpr (std::is_void_v<R>) {
    std::apply(f, args);
    return Value::Void();
  } else {
    return Traits<R>::ToValue(std::apply(f, args));
  }
}

template <class R, class... A>
OperationInfo MakeOperation(const char* name, std::function<R(void*, std::remove_cvref_t<A>&...)> call) {
  OperationInfo op;
  op.name = name;
  op.params = {Traits<A>::Desc()...};
  if constexpr (!std::is_void_v<R>) op.result = Traits<R>::Desc();
  op.invoke = [call](void* self, const ValueList& args) -> Value {
    std::tuple<std::remove_cvref_t<A>...> converted;
    if (args.size() != sizeof...(A) || !ConvertArgs<A...>(args, converted, std::index_sequence_for<A...>{}))
      return Value::Void();  // callers check kinds first; this is a safety net
    auto bound = [&](auto&... a) -> R { return call(self, a...); };
    return CallAndWrap<R>(bound, converted);
  };
  return op;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {
    if constexpr (std::is_base_of_v<Component, T>) {
      info_.category = TypeCategory::Component;
      if constexpr (std::is_default_constructible_v<T>)
        info_.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
      info_.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    } else if constexpr (DescribedRecord<T>) {
      info_.category = TypeCategory::Record;
      info_.newRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
  }

  /// A static service: a type with only static members.
  TypeBuilder& StaticService() {
    info_.category = TypeCategory::StaticService;
    return *this;
  }

  /// A plain data member, readable and writable.
  template <class M>
  TypeBuilder& Field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.type = Traits<M>::Desc();
    f.get = [member](void* self) { return Traits<M>::ToValue(static_cast<T*>(self)->*member); };
    f.set = [member](void* self, const Value& v) {
      return Traits<M>::FromValue(v, static_cast<T*>(self)->*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A property read and written through member functions.
  template <class G, class S>
  TypeBuilder& Property(const char* name, G (T::*getter)() const, void (T::*setter)(S)) {
    FieldInfo f;
    f.name = name;
    f.type = Traits<G>::Desc();
    f.get = [getter](void* self) { return Traits<G>::ToValue((static_cast<T*>(self)->*getter)()); };
    f.set = [setter](void* self, const Value& v) {
      std::remove_cvref_t<S> value{};
      if (!Traits<S>::FromValue(v, value)) return false;
      (static_cast<T*>(self)->*setter)(value);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A property that can only be read.
  template <class G>
  TypeBuilder& ReadOnly(const char* name, G (T::*getter)() const) {
    FieldInfo f;
    f.name = name;
    f.type = Traits<G>::Desc();
    f.get = [getter](void* self) { return Traits<G>::ToValue((static_cast<T*>(self)->*getter)()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A static data member of a service or component.
  template <class M>
  TypeBuilder& StaticField(const char* name, M* member) {
    FieldInfo f;
    f.name = name;
    f.type = Traits<M>::Desc();
    f.get = [member](void*) { return Traits<M>::ToValue(*member); };
    f.set = [member](void*, const Value& v) { return Traits<M>::FromValue(v, *member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A static property read and written through free functions.
  template <class G, class S>
  TypeBuilder& StaticProperty(const char* name, G (*getter)(), void (*setter)(S)) {
    FieldInfo f;
    f.name = name;
    f.type = Traits<G>::Desc();
    f.get = [getter](void*) { return Traits<G>::ToValue(getter()); };
    if (setter)
      f.set = [setter](void*, const Value& v) {
        std::remove_cvref_t<S> value{};
        if (!Traits<S>::FromValue(v, value)) return false;
        setter(value);
        return true;
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Operation(const char* name, R (T::*fn)(A...)) {
    std::function<R(void*, std::remove_cvref_t<A>&...)> call =
        [fn](void* self, std::remove_cvref_t<A>&... a) -> R { return (static_cast<T*>(self)->*fn)(a...); };
    info_.operations.push_back(detail::MakeOperation<R, A...>(name, call));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Operation(const char* name, R (T::*fn)(A...) const) {
    std::function<R(void*, std::remove_cvref_t<A>&...)> call =
        [fn](void* self, std::remove_cvref_t<A>&... a) -> R { return (static_cast<T*>(self)->*fn)(a...); };
    info_.operations.push_back(detail::MakeOperation<R, A...>(name, call));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& StaticOperation(const char* name, R (*fn)(A...)) {
    std::function<R(void*, std::remove_cvref_t<A>&...)> call =
        [fn](void*, std::remove_cvref_t<A>&... a) -> R { return fn(a...); };
    info_.operations.push_back(detail::MakeOperation<R, A...>(name, call));
    return *this;
  }

  /// An event that scene data can bind operations to. `value` is what it
  /// passes when it fires (`Traits<float>::Desc()` for a slider); none by default.
  TypeBuilder& Event(const char* name, Signal T::*member, TypeDesc value = {}) {
    // Signal::Fire has overloads for exactly these; anything else could never be delivered.
    if (value.kind != Kind::Void && value.kind != Kind::Float && value.kind != Kind::Bool &&
        value.kind != Kind::Text)
      throw std::logic_error(info_.name + "." + name +
                             ": an event passes nothing, a number, a bool or a text");
    info_.events.push_back({name, [member](void* self) { return &(static_cast<T*>(self)->*member); }, value});
    return *this;
  }

  /// The static single instance (`main`, `instance`), reachable as Type.name.
  TypeBuilder& Singleton(const char* name, T** instance) {
    info_.singletonName = name;
    info_.singleton = [instance]() -> Component* { return *instance; };
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace tl
