#include "runtime/trail.h"

#include "runtime/game_object.h"
#include "runtime/time.h"

namespace tl {

void Trail::Describe(TypeBuilder<Trail>& t) {
  t.Field("color", &Trail::color)
      .Field("time", &Trail::time)
      .Field("width", &Trail::width)
      .Operation("Clear", &Trail::Clear);
}

void Trail::Clear() {
  points_.clear();
  ages_.clear();
}

void Trail::Update() {
  float dt = Time::deltaTime();
  for (float& age : ages_) age += dt;
  // Oldest first: drop from the front while they have outlived the trail.
  size_t expired = 0;
  while (expired < ages_.size() && ages_[expired] >= time) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  ages_.erase(ages_.begin(), ages_.begin() + static_cast<std::ptrdiff_t>(expired));
  if (time <= 0) return;
  Vector3 here = gameObject()->position();
  if (!points_.empty() && points_.back() == here) {
    ages_.back() = 0;  // standing still: the newest point stays fresh
    return;
  }
  points_.push_back(here);
  ages_.push_back(0);
}

}  // namespace tl
