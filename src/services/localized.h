#pragma once
// Localized words for whoever builds a text: a looked-up text with "no text"
// read as the empty one.

#include <string>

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

}  // namespace tl
