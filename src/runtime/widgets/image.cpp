/*
 * Declares the picture's look, tap blocking and fill by name; FindField compares these strings
 * exactly, including case.
 */
#include "runtime/widgets/image.h"

namespace tl {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("border", &Image::border)
      .Field("fillAmount", &Image::fillAmount);
}

}  // namespace tl
