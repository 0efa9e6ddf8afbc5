#include "runtime/format.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace tl {

namespace {

#ifndef __cpp_lib_to_chars
/// For a standard library without floating-point to_chars (the browser
/// build's): the fewest digits that read back as the same float, in the given
/// printf form, as to_chars writes them.
std::string RoundTrip(float value, const char* form, int fewest, int most) {
  char buffer[128];
  for (int digits = fewest; digits <= most; ++digits) {
    std::snprintf(buffer, sizeof buffer, form, digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}
#endif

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
  // to_chars writes whichever of the two forms is shorter, the plain one on a tie.
  std::string plain = RoundTrip(value, "%.*f", 0, 60);
  std::string exponent = RoundTrip(value, "%.*e", 0, 8);
  return plain.size() <= exponent.size() ? plain : exponent;
#endif
}

std::string FormatPlain(float value) {
  if (!std::isfinite(value)) return FormatShortest(value);
#ifdef __cpp_lib_to_chars
  char buffer[128];  // the longest, the smallest subnormal, needs under 50
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, end);
#else
  return RoundTrip(value, "%.*f", 0, 60);
#endif
}

std::string FormatInt(long long value) {
  return std::to_string(value);
}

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
