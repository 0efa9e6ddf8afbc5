#pragma once
// Small helpers for components that write localized words onto labels.

#include <string>

#include "runtime/widgets/label.h"
#include "services/language/language.h"

namespace tl {

/// A looked-up text, with "no text" read as the empty text.
inline std::string TextOf(const OptText& text) {
  return text.value_or("");
}
inline std::string TextOf(std::string text) {
  return text;
}

/// The localized text of `key` in the current language, or the empty text.
inline std::string Localized(const std::string& key) {
  return TextOf(Language::LoadJson(key));
}

/// Writes `text` on the label; a label the scene left unset is skipped.
inline void SetText(const Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace tl
