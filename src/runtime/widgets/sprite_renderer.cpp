/*
 * Registers the world picture's sprite, colour, size and drawing order by name with the type
 * builder, as plain fields.
 */
#include "runtime/widgets/sprite_renderer.h"

namespace tl {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("width", &SpriteRenderer::width)
      .Field("height", &SpriteRenderer::height)
      .Field("order", &SpriteRenderer::order);
}

}  // namespace tl
