/*
 * Turns numbers into localized texts. A number is first written as digits, a pattern is looked up
 * by its key in the current language, and FillIn puts the digits into the pattern's blanks. Signed
 * alone needs no pattern. No state is kept between calls.
 */
#include "services/phrase.h"

#include <cmath>
#include <vector>

#include "runtime/format.h"
#include "services/screen_text.h"

namespace tl {

std::string Phrase::FillIn(const std::string& text, std::initializer_list<std::string> values) {
  const std::vector<std::string> filling(values);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
    // A blank is exactly three characters, so "{12}" closes one place too late and is copied as
    // written. Inserted values are not scanned again for blanks.
    if (close == i + 2 && text[i + 1] >= '0' && text[i + 1] <= '9' &&
        static_cast<size_t>(text[i + 1] - '0') < filling.size()) {
      out += filling[text[i + 1] - '0'];
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Phrase::Fill(const std::string& key, std::initializer_list<std::string> values) {
  return FillIn(Localized(key), values);
}

std::string Phrase::FillOr(const std::string& key, const std::string& form,
                           std::initializer_list<std::string> values) {
  const std::string text = Localized(key);
  // An empty text counts as lacking too, since Localized gives "" for both.
  return FillIn(text.empty() ? form : text, values);
}

std::string Phrase::Count(long long count, const std::string& oneKey, const std::string& otherKey) {
  return Fill(count == 1 ? oneKey : otherKey, {FormatInt(count)});
}

std::string Phrase::SignedCount(float amount, const std::string& oneKey, const std::string& otherKey) {
  // The sign is dropped after rounding, so -0.6 takes `oneKey`, whereas Count(-1) takes
  // `otherKey`.
  const bool one = std::fabs(std::round(static_cast<double>(amount))) == 1;
  return Fill(one ? oneKey : otherKey, {Signed(amount)});
}

std::string Phrase::Signed(float amount) {
  const double whole = std::round(static_cast<double>(amount));
  // -0.4 rounds to negative zero, which equals 0 and so returns here.
  if (whole == 0) return "0";
  return (whole > 0 ? "+" : "") + FormatF0(amount);
}

namespace {

// The digits of a share in the language's own place for them; "{0}%" where
// the text file has no word for it.
std::string PercentOf(const std::string& digits) {
  return Phrase::FillOr("percent", "{0}%", {digits});
}

}  // namespace

std::string Phrase::Price(long long gold) {
  return FillOr("unit_price", "{0}G", {FormatInt(gold)});
}

std::string Phrase::Percent(float percent) {
  const std::string digits = FormatF0(percent);
  if (digits == "0" || digits == "-0") return PercentOf("0");
  // With the pattern "%{0}", "-10" becomes "-" before "%10".
  if (digits.front() == '-') return "-" + PercentOf(digits.substr(1));
  return PercentOf(digits);
}

std::string Phrase::SignedPercent(float percent) {
  const std::string share = Percent(percent);
  // Comparing with Percent(0) recognizes zero in whatever form the language writes it.
  return share.front() == '-' || share == Percent(0) ? share : "+" + share;
}

}  // namespace tl
