/*
 * Hands `key` unchanged to Notices::Show whenever the Explain operation is called.
 */
#include "screen/figure_hint.h"

#include "services/notices.h"

namespace tl {

void FigureHint::Describe(TypeBuilder<FigureHint>& t) {
  t.Field("key", &FigureHint::key).Operation("Explain", &FigureHint::Explain);
}

void FigureHint::Explain() {
  Notices::Show(key);
}

}  // namespace tl
