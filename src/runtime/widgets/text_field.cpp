#include "runtime/widgets/text_field.h"

namespace tl {

void TextField::Describe(TypeBuilder<TextField>& t) {
  t.Field("text", &TextField::text)
      .Field("placeholder", &TextField::placeholder)
      .Field("characterLimit", &TextField::characterLimit)
      .Field("interactable", &TextField::interactable)
      .Field("color", &TextField::color)
      .Field("fontSize", &TextField::fontSize)
      .Operation("Submit", &TextField::Submit)
      .Event("onEndEdit", &TextField::onEndEdit, Traits<std::string>::Desc());
}

namespace {

/// Length of the well-formed UTF-8 sequence starting at `i` and its code point;
/// 0 when the bytes there are not one (stray continuation, overlong form,
/// surrogate, beyond U+10FFFF, cut short).
size_t DecodeOne(const std::string& s, size_t i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  size_t length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string TextField::Sanitize(const std::string& entered, int32_t limit) {
  std::string kept;
  int32_t count = 0;
  for (size_t i = 0; i < entered.size();) {
    char32_t cp = 0;
    size_t length = DecodeOne(entered, i, cp);
    if (length == 0) {
      ++i;  // skip one bad byte and resynchronise on the next
      continue;
    }
    if (!IsControl(cp)) {
      if (limit > 0 && count == limit) break;
      kept.append(entered, i, length);
      ++count;
    }
    i += length;
  }
  return kept;
}

void TextField::Type(const std::string& utf8) {
  if (allSelected_) text.clear();
  allSelected_ = false;
  text = Sanitize(text + utf8, characterLimit);
}

void TextField::EraseLast() {
  if (allSelected_) {
    text.clear();
    allSelected_ = false;
    return;
  }
  if (text.empty()) return;
  // Back over continuation bytes to the start of the last letter.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

void TextField::Submit(const std::string& entered) {
  text = Sanitize(entered, characterLimit);
  focused_ = false;
  allSelected_ = false;
  onEndEdit.Fire(text);
}

}  // namespace tl
