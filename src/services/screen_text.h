#pragma once
// Small helpers for presenters that write localized words onto labels.

#include <string>

#include "runtime/widgets/label.h"
#include "services/localized.h"

namespace tl {

/// Writes `text` on the label; a label the scene left unset is skipped.
inline void SetText(const Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace tl
