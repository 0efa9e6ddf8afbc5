/*
 * Declares the text and its styling by name; `align` is an enumeration made with TL_ENUM.
 */
#include "runtime/widgets/label.h"

namespace tl {

void Label::Describe(TypeBuilder<Label>& t) {
  t.Field("text", &Label::text)
      .Field("color", &Label::color)
      .Field("fontSize", &Label::fontSize)
      .Field("align", &Label::align)
      .Field("bold", &Label::bold);
}

}  // namespace tl
