#include "runtime/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tl {

namespace {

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
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Large and tiny values come out in exponent form; JSON reads that fine.
  return std::string(buffer, end);
}

std::string FormatPlain(float value) {
  if (!std::isfinite(value)) return FormatShortest(value);
  char buffer[128];  // the longest, the smallest subnormal, needs under 50
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, end);
}

std::string FormatInt(long long value) {
  return std::to_string(value);
}

}  // namespace tl
