/*
 * Checks how numbers become text and how console words become numbers. Two suites are driven by
 * tables, each row run as its own test through the parameterised fixtures. Between them, a bulk
 * comparison holds the printf-based writers to the exact output of std::to_chars, over chosen edge
 * cases and thousands of generated values.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace tl {
namespace {

struct FormatCase {
  const char* name;
  std::function<std::string(float)> format;
  float value;
  const char* expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesTheGamesOwnForm) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(c.format(c.value), c.expected) << c.name << " of " << c.value;
}

const float kHuge = 1e20f;  // past what a 64-bit integer holds

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatTest,
    ::testing::Values(
        FormatCase{"F0", FormatF0, 2.5f, "3"}, FormatCase{"F0", FormatF0, -2.5f, "-3"},
        FormatCase{"F0", FormatF0, 57.5f, "58"}, FormatCase{"F0", FormatF0, -3.2f, "-3"},
        FormatCase{"F0", FormatF0, -0.3f, "0"}, FormatCase{"F0", FormatF0, kHuge, "100000002004087734272"},
        FormatCase{"Even", FormatEven, 2.5f, "2"}, FormatCase{"Even", FormatEven, 3.5f, "4"},
        FormatCase{"Even", FormatEven, -0.5f, "0"},
        FormatCase{"Even", FormatEven, kHuge, "100000002004087734272"},
        FormatCase{"Ceil", FormatCeil, 11.2f, "12"}, FormatCase{"Ceil", FormatCeil, -0.5f, "0"},
        FormatCase{"Shortest", FormatShortest, 0.1f, "0.1"},
        FormatCase{"Shortest", FormatShortest, std::numeric_limits<float>::infinity(), "Infinity"},
        FormatCase{"Plain", FormatPlain, 1e6f, "1000000"}, FormatCase{"Plain", FormatPlain, 2.5f, "2.5"},
        FormatCase{"Plain", FormatPlain, 15, "15"}));

// The browser build writes numbers through printf: the same text as to_chars,
// for the edge cases and for a spread of values of every size.
TEST(PrintfFormsTest, WriteWhatToCharsWrites) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is stored as its even
  // neighbour. 5e-324 is the smallest positive double, and 0.1f widened to double needs far more
  // digits than 0.1.
  std::vector<double> values = {0.0,
                                -0.0,
                                0.1,
                                1e22,
                                1e21,
                                123456789.0,
                                9007199254740993.0,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                0.1f,
                                1e-7f,
                                100,
                                -2.5};
  // The fixed seed repeats the same sequence on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits read as a double spread over the whole exponent range, which a uniform range of
    // values would not. Infinities and NaNs turn up too and are dropped.
    uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(static_cast<float>(static_cast<double>(random() % 1000000) / (1 + random() % 1000)));
  }
  for (double value : values) {
    char expected[64], written[64];
    auto [end, ec] = std::to_chars(expected, expected + sizeof expected, value);
    // to_chars writes no terminating zero, so the text is bounded by the end pointer.
    std::string_view want(expected, static_cast<size_t>(end - expected));
    ASSERT_EQ(std::string_view(written, printf_forms::WriteShortest(value, written, sizeof written)), want);
    auto f = static_cast<float>(value);
    if (!std::isfinite(f)) continue;
    end = std::to_chars(expected, expected + sizeof expected, f).ptr;
    ASSERT_EQ(printf_forms::Shortest(f), std::string(expected, end));
    // Fixed notation spells out every zero: the largest float alone takes 39 digits before the
    // point.
    char plain[128];
    end = std::to_chars(plain, plain + sizeof plain, f, std::chars_format::fixed).ptr;
    ASSERT_EQ(printf_forms::Plain(f), std::string(plain, end));
  }
}

struct DecimalCase {
  const char* text;
  bool read;
  double value;
};

class ParseDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

// The console's numbers: the whole word a decimal, nothing the C library would also take.
TEST_P(ParseDecimalTest, ReadsOnlyAWholeDecimal) {
  const DecimalCase& c = GetParam();
  // No readable row expects -1, so a parser that reports success without storing a value is
  // caught.
  double value = -1;
  EXPECT_EQ(ParseDecimal(c.text, value), c.read) << '"' << c.text << '"';
  if (c.read) {
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// strtod would skip the space in " 1", accept "+1", read "0x10" as 16 and stop quietly at the x of
// "1.5x"; each of these must be refused here.
INSTANTIATE_TEST_SUITE_P(Words, ParseDecimalTest,
                         ::testing::Values(DecimalCase{"-2.5", true, -2.5}, DecimalCase{"1e3", true, 1000},
                                           DecimalCase{"0.1", true, 0.1}, DecimalCase{"", false, 0},
                                           DecimalCase{" 1", false, 0}, DecimalCase{"1 ", false, 0},
                                           DecimalCase{"+1", false, 0}, DecimalCase{"0x10", false, 0},
                                           DecimalCase{"1.5x", false, 0}, DecimalCase{"abc", false, 0}));

}  // namespace
}  // namespace tl
