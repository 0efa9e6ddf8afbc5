#pragma once
// The pattern of an object that lives for the whole run (the sound player, the
// new-game record): the first one becomes the instance and survives scene
// changes; a copy met in a later scene removes its own object at once.

#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/world.h"

namespace tl {

/// Call from Created. True when `self` is (now) the run's instance.
template <class T>
bool ClaimRunInstance(WorldInstance<T>& instance, T* self) {
  if (instance && instance != self) {
    self->scene().Remove(self->gameObject());
    return false;
  }
  instance = self;
  self->scene().MarkPersistent(self->gameObject());
  return true;
}

}  // namespace tl
