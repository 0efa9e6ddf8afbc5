#include "runtime/format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace tl {

namespace {

/// The fewest digits that read back as the same float, in the given printf form.
std::string RoundTrip(float value, const char* form, int fewest, int most) {
  char buffer[128];
  for (int digits = fewest; digits <= most; ++digits) {
    std::snprintf(buffer, sizeof buffer, form, digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

/// Plain digits of a whole number however large; a cast to an integer type
/// would overflow for the floats beyond 2^63.
std::string FormatWhole(double whole) {
  if (!std::isfinite(whole)) return FormatShortest(static_cast<float>(whole));
  if (whole == 0) whole = 0;  // never "-0"
  // Labels show these every frame; the common sizes go the short way.
  if (std::fabs(whole) < 9.0e15) return std::to_string(static_cast<long long>(whole));
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

}  // namespace

std::string FormatF0(float value) {
  return FormatWhole(std::round(static_cast<double>(value)));  // std::round goes away from zero
}

long long RoundToEven(float value) {
  return static_cast<long long>(std::nearbyint(static_cast<double>(value)));
}

std::string FormatEven(float value) {
  return FormatWhole(std::nearbyint(static_cast<double>(value)));
}

std::string FormatCeil(float value) {
  return FormatWhole(std::ceil(static_cast<double>(value)));
}

std::string FormatShortest(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Large and tiny values come out in exponent form; JSON reads that fine.
#ifdef __cpp_lib_to_chars
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
#else
  return printf_forms::Shortest(value);
#endif
}

std::string FormatPlain(float value) {
  if (!std::isfinite(value)) return FormatShortest(value);
#ifdef __cpp_lib_to_chars
  char buffer[128];  // the longest, the smallest subnormal, needs under 50
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, end);
#else
  return printf_forms::Plain(value);
#endif
}

std::string FormatInt(long long value) {
  return std::to_string(value);
}

size_t WriteShortest(double value, char* buffer, size_t size) {
#ifdef __cpp_lib_to_chars
  auto [end, ec] = std::to_chars(buffer, buffer + size, value);
  return ec == std::errc() ? static_cast<size_t>(end - buffer) : 0;
#else
  return printf_forms::WriteShortest(value, buffer, size);
#endif
}

namespace printf_forms {

// to_chars writes whichever of the two forms is shorter, the plain one on a tie.
std::string Shortest(float value) {
  std::string plain = RoundTrip(value, "%.*f", 0, 60);
  std::string exponent = RoundTrip(value, "%.*e", 0, 8);
  return plain.size() <= exponent.size() ? plain : exponent;
}

std::string Plain(float value) {
  return RoundTrip(value, "%.*f", 0, 60);
}

size_t WriteShortest(double value, char* buffer, size_t size) {
  // The fewest significant digits that read back, in exponent form...
  char exponentForm[40];
  for (int digits = 0; digits <= 16; ++digits) {
    std::snprintf(exponentForm, sizeof exponentForm, "%.*e", digits, value);
    if (std::strtod(exponentForm, nullptr) == value) break;
  }
  std::string_view written(exponentForm);
  size_t mark = written.find('e');
  int exponent = std::atoi(exponentForm + mark + 1);
  bool negative = written.front() == '-';
  std::string digits;
  for (char c : written.substr(negative ? 1 : 0, mark - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  // ...and the same digits written plainly, which to_chars prefers unless longer.
  std::string plain = negative ? "-" : "";
  if (exponent >= 0 && static_cast<int>(digits.size()) <= exponent + 1) {
    char whole[400];  // a whole number is written exactly, as to_chars does
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    plain += whole;
  } else if (exponent >= 0) {
    plain += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  } else {
    plain += "0." + std::string(-exponent - 1, '0') + digits;
  }
  std::string_view best = plain.size() <= written.size() ? std::string_view(plain) : written;
  size_t length = std::min(best.size(), size);
  std::copy_n(best.data(), length, buffer);
  return length;
}

}  // namespace printf_forms

bool ParseDecimal(std::string_view text, double& value) {
#ifdef __cpp_lib_to_chars
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
#else
  // strtod also takes what from_chars refuses: leading blanks, a sign of '+', hexadecimal.
  if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxXpP") != std::string_view::npos)
    return false;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  double read = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = read;
  return true;
#endif
}

std::string FormatClock(float seconds) {
  const long long whole = seconds > 0 ? std::llround(seconds) : 0;
  const long long part = whole % 60;
  return FormatInt(whole / 60) + (part < 10 ? ":0" : ":") + FormatInt(part);
}

}  // namespace tl
