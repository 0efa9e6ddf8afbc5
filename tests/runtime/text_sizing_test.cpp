// The one rule for how large the interface's text is drawn.

#include "runtime/widgets/text_sizing.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(TextSizingTest, TheLargerStepGrowsTheSmallestTextsMostAndNoTextUnderTheReadableSize) {
  struct Case {
    float step, least, designed;
    float wanted, fallback;
  };
  const Case cases[] = {
      {1, 0, 20, 20, 16},           // as designed; a long translation may take four fifths of it
      {1.3f, 0, 16, 24.4f, 12.8f},  // a chart's number grows by the body's 8.4 pixels: by half
      {1.3f, 0, 28, 36.4f, 22.4f},  // the body text by its 30 %
      {1.3f, 0, 60, 78, 48},        // a title by 30 % too
      {1.15f, 0, 20, 24.2f, 16},    // the middle step half as far
      {1, 30, 20, 30, 30},          // a phone: nothing under its readable size, even where there is no room
      {1.3f, 30, 40, 52, 32},       // larger texts still grow there
      {1, 30, 0, 0, 0},             // no text stays none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " x, least " << c.least << ", designed " << c.designed);
    const TextSizing sizing{c.step, c.least};
    EXPECT_FLOAT_EQ(sizing.Wanted(c.designed), c.wanted);
    EXPECT_FLOAT_EQ(sizing.Fallback(c.designed), c.fallback);
  }
  // Proportionally the small grow more than the large.
  const TextSizing larger{1.3f, 0};
  EXPECT_GT(larger.Wanted(16) / 16, larger.Wanted(48) / 48);
}

TEST(TextSizingTest, ScreensWhoseReadableTextIsLargeShowTheCompactLayouts) {
  EXPECT_FALSE((TextSizing{1, 11 / 0.667f}.Compact()));  // a 1280 x 720 window
  EXPECT_TRUE((TextSizing{1, 11 / 0.361f}.Compact()));   // a phone, 844 x 390
  EXPECT_TRUE((TextSizing{1, 11 / 0.333f}.Compact()));   // 640 x 480
}

}  // namespace
}  // namespace tl
