/*
 * Turns a designed text size into the size drawn and the smallest fallback; a design of 0 or less
 * gives 0.
 */
#include "runtime/widgets/text_sizing.h"

#include <algorithm>

namespace tl {

float TextSizing::Wanted(float designed) const {
  if (designed <= 0) return 0;
  // At step 1.5, 14 becomes 28 (14 + 14 beats 21) and 40 becomes 60 (beats 54).
  const float grown = std::max(designed * step, designed + kBody * (step - 1));
  return std::max({designed, grown, least});
}

float TextSizing::Fallback(float designed) const {
  if (designed <= 0) return 0;
  return std::max(designed * kLeastShare, least);
}

}  // namespace tl
