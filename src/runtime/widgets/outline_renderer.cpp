/*
 * Registers the outline's points, edge style and hatch settings by name with the type builder, as
 * plain fields without getters or setters.
 */
#include "runtime/widgets/outline_renderer.h"

namespace tl {

void OutlineRenderer::Describe(TypeBuilder<OutlineRenderer>& t) {
  t.Field("points", &OutlineRenderer::points)
      .Field("color", &OutlineRenderer::color)
      .Field("width", &OutlineRenderer::width)
      .Field("dash", &OutlineRenderer::dash)
      .Field("hatchColor", &OutlineRenderer::hatchColor)
      .Field("hatchSpacing", &OutlineRenderer::hatchSpacing);
}

}  // namespace tl
