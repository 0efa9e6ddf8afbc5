#pragma once
// The chained declaration a type writes in its Describe: fields, properties,
// operations and its single instance, each by the name the game uses.

#include <stdexcept>
#include <tuple>
#include <utility>

#include "runtime/type_info.h"
#include "runtime/value_traits.h"
#include "runtime/world.h"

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

// The accessors a field is bound to, one instantiation per owner and member
// type; the member pointer itself travels in the FieldInfo.
template <class T, class M>
Value ReadMember(const void* kept, void* self) {
  return Traits<M>::ToValue(static_cast<T*>(self)->*KeptPointer<M T::*>(kept));
}
template <class T, class M>
bool WriteMember(const void* kept, void* self, const Value& value) {
  return Traits<M>::FromValue(value, static_cast<T*>(self)->*KeptPointer<M T::*>(kept));
}
template <class T, class G>
Value ReadProperty(const void* kept, void* self) {
  return Traits<G>::ToValue((static_cast<T*>(self)->*KeptPointer<G (T::*)() const>(kept))());
}
template <class T, class S>
bool WriteProperty(const void* kept, void* self, const Value& value) {
  std::remove_cvref_t<S> converted{};
  if (!Traits<S>::FromValue(value, converted)) return false;
  (static_cast<T*>(self)->*KeptPointer<void (T::*)(S)>(kept))(converted);
  return true;
}
template <class M>
Value ReadStatic(const void* kept, void*) {
  return Traits<M>::ToValue(*KeptPointer<M*>(kept));
}
template <class M>
bool WriteStatic(const void* kept, void*, const Value& value) {
  return Traits<M>::FromValue(value, *KeptPointer<M*>(kept));
}
template <class M>
Value ReadWorldValue(const void* kept, void*) {
  return Traits<M>::ToValue(**KeptPointer<WorldValue<M>*>(kept));
}
template <class M>
bool WriteWorldValue(const void* kept, void*, const Value& value) {
  return Traits<M>::FromValue(value, **KeptPointer<WorldValue<M>*>(kept));
}
template <class G>
Value ReadStaticProperty(const void* kept, void*) {
  return Traits<G>::ToValue(KeptPointer<G (*)()>(kept)());
}
template <class S>
bool WriteStaticProperty(const void* kept, void*, const Value& value) {
  std::remove_cvref_t<S> converted{};
  if (!Traits<S>::FromValue(value, converted)) return false;
  KeptPointer<void (*)(S)>(kept)(converted);
  return true;
}

// An operation's call: the arguments converted to the parameter types, then
// the kept member function (or free function, for static services) called.
template <class T, class P, class R, class... A>
Value Invoke(const void* kept, void* self, const ValueList& args) {
  std::tuple<std::remove_cvref_t<A>...> converted;
  if (args.size() != sizeof...(A) || !ConvertArgs<A...>(args, converted, std::index_sequence_for<A...>{}))
    return Value::Void();  // callers check kinds first; this is a safety net
  const P fn = KeptPointer<P>(kept);
  auto bound = [&](auto&... a) -> R {
    if constexpr (std::is_member_function_pointer_v<P>)
      return (static_cast<T*>(self)->*fn)(a...);
    else
      return fn(a...);
  };
  return CallAndWrap<R>(bound, converted);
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
      using Base = typename T::DescribedBase;
      static_assert(std::is_base_of_v<Base, T>, "a component is built on a type it derives from");
      if constexpr (!std::is_same_v<Base, Component>) info_.base = &TypeStorage<Base>();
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
    return AddField(name, Traits<M>::Desc(), {&detail::ReadMember<T, M>, member},
                    {&detail::WriteMember<T, M>, member});
  }

  /// A property read and written through member functions.
  template <class G, class S>
  TypeBuilder& Property(const char* name, G (T::*getter)() const, void (T::*setter)(S)) {
    return AddField(name, Traits<G>::Desc(), {&detail::ReadProperty<T, G>, getter},
                    {&detail::WriteProperty<T, S>, setter});
  }

  /// A property that can only be read.
  template <class G>
  TypeBuilder& ReadOnly(const char* name, G (T::*getter)() const) {
    return AddField(name, Traits<G>::Desc(), {&detail::ReadProperty<T, G>, getter}, {});
  }

  /// A component whose Update only shows the game: a copy of the game run on the side skips it.
  TypeBuilder& ShowsOnly() {
    info_.showsOnly = true;
    return *this;
  }

  /// A static data member of a service or component.
  template <class M>
  TypeBuilder& StaticField(const char* name, M* member) {
    return AddField(name, Traits<M>::Desc(), {&detail::ReadStatic<M>, member},
                    {&detail::WriteStatic<M>, member});
  }
  /// A static member each world holds once: read and written in the current world.
  template <class M>
  TypeBuilder& StaticField(const char* name, WorldValue<M>* member) {
    return AddField(name, Traits<M>::Desc(), {&detail::ReadWorldValue<M>, member},
                    {&detail::WriteWorldValue<M>, member});
  }

  /// A static property read and written through free functions; a null setter makes it read-only.
  template <class G, class S>
  TypeBuilder& StaticProperty(const char* name, G (*getter)(), void (*setter)(S)) {
    FieldSetter set;
    if (setter) set = {&detail::WriteStaticProperty<S>, setter};
    return AddField(name, Traits<G>::Desc(), {&detail::ReadStaticProperty<G>, getter}, set);
  }

  template <class R, class... A>
  TypeBuilder& Operation(const char* name, R (T::*fn)(A...)) {
    return AddOperation<R, A...>(name, {&detail::Invoke<T, decltype(fn), R, A...>, fn});
  }

  template <class R, class... A>
  TypeBuilder& Operation(const char* name, R (T::*fn)(A...) const) {
    return AddOperation<R, A...>(name, {&detail::Invoke<T, decltype(fn), R, A...>, fn});
  }

  template <class R, class... A>
  TypeBuilder& StaticOperation(const char* name, R (*fn)(A...)) {
    return AddOperation<R, A...>(name, {&detail::Invoke<T, decltype(fn), R, A...>, fn});
  }

  /// An event that scene data can bind operations to. `value` is what it
  /// passes when it fires (`Traits<float>::Desc()` for a slider); none by default.
  TypeBuilder& Event(const char* name, Signal T::*member, const TypeDesc& value = kVoidDesc) {
    // Signal::Fire has overloads for exactly these; anything else could never be delivered.
    if (value.kind != Kind::Void && value.kind != Kind::Float && value.kind != Kind::Bool &&
        value.kind != Kind::Text)
      throw std::logic_error(info_.name + "." + name +
                             ": an event passes nothing, a number, a bool or a text");
    info_.events.push_back(
        {name, [member](void* self) { return &(static_cast<T*>(self)->*member); }, &value});
    return *this;
  }

  /// This presenter shows the game component G: it sits on G's object, and
  /// the members G does not declare are looked for here.
  template <class G>
  TypeBuilder& ScreenOf() {
    info_.screenOf = &TypeStorage<G>();
    return *this;
  }

  /// The static single instance (`main`, `instance`), reachable as Type.name.
  TypeBuilder& Singleton(const char* name, WorldInstance<T>* instance) {
    info_.singletonName = name;
    info_.singleton = [instance]() -> Component* { return instance->get(); };
    return *this;
  }

 private:
  using FieldGetter = decltype(FieldInfo::get);
  using FieldSetter = decltype(FieldInfo::set);
  using Invoker = decltype(OperationInfo::invoke);

  // Every kind of field ends here: its name, what it holds and how it is reached.
  TypeBuilder& AddField(const char* name, const TypeDesc& type, FieldGetter get, FieldSetter set) {
    info_.fields.push_back({name, &type, get, set});
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& AddOperation(const char* name, Invoker invoke) {
    OperationInfo op;
    op.name = name;
    op.params = {&Traits<A>::Desc()...};
    if constexpr (!std::is_void_v<R>) op.result = &Traits<R>::Desc();
    op.invoke = invoke;
    info_.operations.push_back(std::move(op));
    return *this;
  }

  TypeInfo& info_;
};

}  // namespace tl
