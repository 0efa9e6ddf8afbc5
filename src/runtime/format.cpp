#include "runtime/format.h"

#include <charconv>
#include <cmath>

namespace tl {

std::string FormatF0(float value) {
  double rounded = std::round(static_cast<double>(value));  // std::round goes away from zero
  if (rounded == 0) rounded = 0;  // never "-0"
  return FormatInt(static_cast<long long>(rounded));
}

long long RoundToEven(float value) { return static_cast<long long>(std::nearbyint(static_cast<double>(value))); }

std::string FormatShortest(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // Large and tiny values come out in exponent form; JSON reads that fine.
  return text;
}

std::string FormatInt(long long value) { return std::to_string(value); }

}  // namespace tl
