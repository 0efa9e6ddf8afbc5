#pragma once
// The edge of a region in the world, drawn over the pictures: solid or
// dashed, and optionally hatched inside, so a region's state shows by its
// pattern as well as by its colour.

#include <vector>

#include "runtime/component.h"

namespace tl {

class OutlineRenderer : public Component {
  TL_COMPONENT(OutlineRenderer)

 public:
  std::vector<Vector3> points;   // the edge, in world units relative to the object (z ignored)
  Color color{1, 1, 1, 0};       // of the edge; fully clear draws none
  float width = 3;               // of the edge, reference pixels
  float dash = 0;                // world units of each dash and each gap; 0 for a solid edge
  Color hatchColor{1, 1, 1, 0};  // of diagonal stripes inside; fully clear draws none
  float hatchSpacing = 0.5f;     // world units between the stripes
};

}  // namespace tl
