#pragma once
// Everything one running game owns that code reaches without an object in
// hand: the clock, the dice, the single instances, the listeners of the
// broadcasts, the notices, muted events and the static services' values.
// Each Engine owns one World, and code reaches the world of the engine that
// runs through World::Current(), the way an immediate-mode UI library keeps
// one current context. A copy of the game (a forecast, a take-back, a replay)
// is another engine with a world of its own, so nothing it does reaches the
// game being played.

#include <memory>
#include <utility>
#include <vector>

#include "runtime/ref.h"

namespace tl {

class World;

/// A place every world has once: declared as a static, read and written in
/// the current world. Its number is given at first use, so a place is usable
/// from the start of the program.
class WorldPlace {
 public:
  constexpr WorldPlace() = default;
  WorldPlace(const WorldPlace&) = delete;
  WorldPlace& operator=(const WorldPlace&) = delete;

  size_t index() const {
    if (index_ < 0) index_ = NextIndex();
    return static_cast<size_t>(index_);
  }

 private:
  static int NextIndex();
  mutable int index_ = -1;
};

class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of the engine running now; between frames, the live game's.
  static World& Current() { return *current_; }
  /// Where the world code reaches lives while no engine's world is current
  /// (before the first engine and after the last). The first engine made
  /// takes what was set up there, such as the dice's seed.
  static bool NoneCurrent() { return current_ == &Idle(); }
  /// What the idle world holds, handed to a new world; the idle one starts afresh.
  static std::unique_ptr<World> TakeIdle();
  /// Makes `world` current for good (the live game's engine does it once).
  static void MakeCurrent(World& world) { current_ = &world; }
  /// Back to no engine's world: the current one is going away.
  static void Leave(const World& world) {
    if (current_ == &world) current_ = &Idle();
  }

  /// Makes a world current for as long as it lives, then the one before.
  class Scope {
   public:
    explicit Scope(World& world) : previous_(current_) { current_ = &world; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous_;
  };

  /// This world's value of `place`, made from `initial` the first time.
  template <class V>
  V& At(const WorldPlace& place, const V& initial) {
    const size_t i = place.index();
    if (i >= places_.size()) places_.resize(i + 1);
    std::unique_ptr<Held>& held = places_[i];
    if (!held) held = std::make_unique<Kept<V>>(initial);
    return static_cast<Kept<V>&>(*held).value;
  }

 private:
  struct Held {
    virtual ~Held() = default;
  };
  template <class V>
  struct Kept : Held {
    explicit Kept(const V& initial) : value(initial) {}
    V value;
  };

  static World& Idle();

  std::vector<std::unique_ptr<Held>> places_;
  static World* current_;
};

/// A value of type V that each world holds once (a static service's field,
/// the notices' board): `*place` and `place->` are the current world's.
template <class V>
class WorldValue : public WorldPlace {
 public:
  constexpr WorldValue() = default;
  constexpr explicit WorldValue(V initial) : initial_(std::move(initial)) {}

  V& operator*() const { return World::Current().At(*this, initial_); }
  V* operator->() const { return &**this; }
  operator V&() const { return **this; }
  template <class U>
  WorldValue& operator=(U&& value) {
    **this = std::forward<U>(value);
    return *this;
  }
  /// What a new world starts with.
  const V& initial() const { return initial_; }

 private:
  V initial_{};
};

/// The single instance of T in each world (`Economy::main`): null until one
/// is created in that world, and reached like a plain pointer.
template <class T>
class WorldInstance : public WorldPlace {
 public:
  constexpr WorldInstance() = default;

  T* get() const { return static_cast<T*>(World::Current().At<void*>(*this, nullptr)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  operator Ref<T>() const { return Ref<T>(get()); }
  WorldInstance& operator=(T* instance) {
    World::Current().At<void*>(*this, nullptr) = instance;
    return *this;
  }
};

}  // namespace tl
