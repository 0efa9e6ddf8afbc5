// Seeds from dates and seed codes: the daily game's seed is the date's alone
// and only real days have one; a code reads back as its seed in either case
// and with or without its dash, and a mistyped code names no seed.

#include "services/game_seed.h"

#include <gtest/gtest.h>

namespace tl::test {
namespace {

TEST(GameSeedTest, OnlyRealDaysHaveADailySeed) {
  struct Case {
    const char* date;
    bool real;
  };
  for (const Case& c : {Case{"2027-01-03", true}, Case{"2028-02-29", true}, Case{"2000-02-29", true},
                        Case{"2027-02-29", false}, Case{"1900-02-29", false}, Case{"2027-04-31", false},
                        Case{"2027-13-01", false}, Case{"2027-00-10", false}, Case{"2027-1-03", false},
                        Case{"2027/01/03", false}, Case{"2027-01-03 ", false}, Case{"", false}}) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(GameSeed::OfDate(c.date).has_value(), c.real);
  }
  EXPECT_EQ(GameSeed::OfDate("2027-01-03"), GameSeed::OfDate("2027-01-03"));
  EXPECT_NE(GameSeed::OfDate("2027-01-03"), GameSeed::OfDate("2027-01-04"));
}

TEST(GameSeedTest, ACodeReadsBackAsItsSeed) {
  for (uint32_t seed : {0u, 1u, 29u, 30u, 123456789u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    const std::string code = GameSeed::CodeOf(seed);
    EXPECT_EQ(code.size(), 9u);
    EXPECT_EQ(GameSeed::OfCode(code), seed);
    std::string typed;
    for (char c : code)
      if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(GameSeed::OfCode(" " + typed + " "), seed);
  }
  for (const char* mistyped : {"", "2222-222", "2222-22222", "0OIL-2222", "ZZZZ-ZZZZ", "22!2-2222"}) {
    SCOPED_TRACE(mistyped);
    EXPECT_FALSE(GameSeed::OfCode(mistyped).has_value());
  }
}

}  // namespace
}  // namespace tl::test
