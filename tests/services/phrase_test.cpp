// Texts with numbers in them: blanks filled in, counts with the noun's form,
// and signed amounts that never read "-0".

#include "services/phrase.h"

#include <gtest/gtest.h>

#include "../support/text_store_test.h"

namespace tl::test {
namespace {

TEST(PhraseTest, FillInReplacesNumberedBlanksAndLeavesOthersAlone) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : {
           Case{"{0} gold for {1}", "1464 gold for 3 ships"},
           Case{"{1} karşılığında {0} altın", "3 ships karşılığında 1464 altın"},  // order is the language's
           Case{"{0} and {0}", "1464 and 1464"},
           Case{"{2} stays, {x} too, {", "{2} stays, {x} too, {"},  // no such value, or no blank at all
           Case{"", ""},
       }) {
    // Blanks count from zero and go by number, not by position. With two values, {2} has nothing
    // to fill it and stays as written.
    EXPECT_EQ(Phrase::FillIn(c.text, {"1464", "3 ships"}), c.expected) << c.text;
  }
}

TEST(PhraseTest, SignedAmountsShowTheirSignAndNeverANegativeZero) {
  struct Case {
    float amount;
    const char* expected;
  };
  // Halves round away from zero: 0.5 gives "+1" and -17.5 gives "-18". The sign follows the
  // rounded number, so -0.2 shows as "0".
  for (const Case& c : {Case{70, "+70"}, Case{-3, "-3"}, Case{0, "0"}, Case{-0.2f, "0"}, Case{0.4f, "0"},
                        Case{0.5f, "+1"}, Case{-17.5f, "-18"}}) {
    EXPECT_EQ(Phrase::Signed(c.amount), c.expected) << c.amount;
  }
}

// Counts take their nouns from the text store, so these cases need its fixture, unlike the two
// above.
class PhraseCountTest : public TextStoreTest {};

TEST_F(PhraseCountTest, OneTakesTheSingularEveryOtherCountThePlural) {
  ReplaceSource(R"({"English": {"tank_one": "{0} tank", "tank_other": "{0} tanks"},
               "Turkish": {"tank_one": "{0} tank", "tank_other": "{0} tank"}})");
  Language::SetLanguage("English");
  EXPECT_EQ(Phrase::Count(1, "tank_one", "tank_other"), "1 tank");
  EXPECT_EQ(Phrase::Count(0, "tank_one", "tank_other"), "0 tanks");
  EXPECT_EQ(Phrase::Count(5, "tank_one", "tank_other"), "5 tanks");
  // The sign does not affect the form: -1 is singular as well.
  EXPECT_EQ(Phrase::SignedCount(-1, "tank_one", "tank_other"), "-1 tank");
  // The form goes by the rounded number: 1.2 shows as 1 and takes the singular.
  EXPECT_EQ(Phrase::SignedCount(1.2f, "tank_one", "tank_other"), "+1 tank");
  EXPECT_EQ(Phrase::SignedCount(2, "tank_one", "tank_other"), "+2 tanks");
  Language::SetLanguage("Turkish");
  // Still the plural key; the Turkish file simply gives both keys the same text.
  EXPECT_EQ(Phrase::Count(5, "tank_one", "tank_other"), "5 tank");
}

}  // namespace
}  // namespace tl::test
