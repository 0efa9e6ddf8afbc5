#pragma once
// The game's own number formats.

#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

/// No decimals, halves rounded away from zero ("F0"): 2.5 -> "3", -3.2 -> "-3".
std::string FormatF0(float value);
/// Nearest whole number, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4.
long long RoundToEven(float value);
/// The nearest whole number with halves to the even neighbour, in plain digits: 2.5 -> "2".
std::string FormatEven(float value);
/// Rounded up to a whole number, in plain digits: 11.2 -> "12".
std::string FormatCeil(float value);
/// The shortest decimal that reads back as the same float: 1000, 0.1, -3.25;
/// Infinity, -Infinity and NaN as bare words.
std::string FormatShortest(float value);
/// Like FormatShortest but never in exponent form: 1000000 -> "1000000".
std::string FormatPlain(float value);
/// Plain decimal digits of a whole number.
std::string FormatInt(long long value);
/// Seconds as minutes and seconds, to the nearest second: 65.4 -> "1:05"; below 0 reads "0:00".
std::string FormatClock(float seconds);

/// The shortest decimal that reads back as the same double, plain or in
/// exponent form, whichever is shorter ("0.1", "1e+22"), into `buffer` (32
/// bytes are always enough); returns its length.
size_t WriteShortest(double value, char* buffer, size_t size);

/// The same forms through printf, for a standard library without floating-point
/// to_chars (the browser build's); the tests hold them to to_chars.
namespace printf_forms {
std::string Shortest(float value);
std::string Plain(float value);
size_t WriteShortest(double value, char* buffer, size_t size);
}  // namespace printf_forms

/// The whole of `text` as a decimal number ("-2.5", "1e3"); false for
/// anything else, blanks and hexadecimal included.
bool ParseDecimal(std::string_view text, double& value);

}  // namespace tl
