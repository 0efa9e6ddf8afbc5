#pragma once
// The little lexing every hand-written parser here shares: blanks, trimming
// and identifiers, for the console's lines and paths and for call expressions.

#include <cctype>
#include <cstddef>
#include <string>

namespace tl {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// `text` without the blanks at either end.
inline std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

inline bool IsIdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
inline bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The run of identifier characters at `pos` (possibly empty); `pos` moves past it.
inline std::string ReadIdent(const std::string& text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && IsIdentChar(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace tl
