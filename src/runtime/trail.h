#pragma once
// The fading line a moving object leaves behind it.
#include <vector>

#include "runtime/component.h"

namespace tl {

/// A fading line behind a moving object.
class Trail : public Component {
  TL_COMPONENT(Trail)

 public:
  Color color = Color::White();
  float time = 0.5f;   // seconds a point stays
  float width = 0.1f;  // world units
  void Clear();
  void Update() override;
  const std::vector<Vector3>& points() const { return points_; }

 private:
  std::vector<Vector3> points_;
  std::vector<float> ages_;
};

}  // namespace tl
