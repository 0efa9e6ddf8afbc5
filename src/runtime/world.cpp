#include "runtime/world.h"

#include <atomic>

namespace tl {

namespace {

// Where code reaches the world while no engine's is current.
World idleWorld;

}  // namespace

World* World::current_ = &idleWorld;

World& World::Idle() {
  return idleWorld;
}

int WorldPlace::NextIndex() {
  // Places are numbered once for the whole program; every world keeps its values by these numbers.
  static std::atomic<int> next{0};
  return next++;
}

std::unique_ptr<World> World::TakeIdle() {
  auto taken = std::make_unique<World>();
  taken->places_.swap(idleWorld.places_);
  return taken;
}

}  // namespace tl
