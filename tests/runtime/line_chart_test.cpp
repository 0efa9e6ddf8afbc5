// The line chart's y range and what it draws: round grid lines, lines kept
// inside the plot, marks only where the x axis reaches.

#include "runtime/widgets/line_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "runtime/draw_list.h"

namespace tl::test {
namespace {

TEST(LineChartTest, TheYRangeRunsBetweenRoundNumbers) {
  struct Case {
    std::vector<float> values;
    float low, high, step;
  };
  const Case cases[] = {
      {{1000, 3990}, 0, 4000, 1000},  // from zero: the values are not far above it
      {{9800, 10400}, 9800, 10400, 200},
      {{-30, 45}, -40, 60, 20},
      {{50, 50}, 45, 55, 5},  // a flat line still gets a band
      {{}, -1, 1, 0.5f},      // nothing to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values.size() << " values from "
                                    << (c.values.empty() ? 0 : c.values[0]));
    float low = 0, high = 0;
    const float step = LineChart::YRange({{c.values, Color::White()}}, low, high);
    EXPECT_FLOAT_EQ(low, c.low);
    EXPECT_FLOAT_EQ(high, c.high);
    EXPECT_FLOAT_EQ(step, c.step);
  }
}

TEST(LineChartTest, AFigureWithBoundsIsNeverDrawnPastThem) {
  struct Case {
    std::vector<float> values;
    float floor, ceiling, low, high;
  };
  const Case cases[] = {
      {{100, 100}, 0, 100, 80, 100},    // a share sitting at its top: the band lies below it
      {{97.9f, 100}, 0, 100, 97, 100},  // rounding the range up stops at the top
      {{0, 0}, 0, 100, 0, 2},           // and at the bottom, above it
      {{100, 100}, NAN, NAN, 90, 110},  // no bounds: the band on both sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values[0] << ".." << c.values[1]);
    float low = 0, high = 0;
    LineChart::YRange({{c.values, Color::White()}}, low, high, c.floor, c.ceiling);
    EXPECT_FLOAT_EQ(low, c.low);
    EXPECT_FLOAT_EQ(high, c.high);
  }
}

TEST(LineChartTest, NoTwoGridLinesReadTheSame) {
  // Lines close together, as a calm stability is, or a large treasury that
  // moves little: the numbers get decimals rather than repeat ("100 100 99",
  // "98k 98k 97k").
  struct Case {
    std::vector<float> values;
    float ceiling;
  };
  const Case cases[] = {{{99.2f, 100}, 100},    {{99.7f, 99.9f}, 100}, {{40, 95}, 100},
                        {{97523, 98093}, NAN},  {{24100, 24160}, NAN}, {{2.41e6f, 2.46e6f}, NAN},
                        {{100700, 101350}, NAN}};
  LineChart chart;
  chart.x = {0, 60};
  for (const Case& c : cases) {
    const std::vector<float>& values = c.values;
    chart.yCeiling = c.ceiling;
    chart.series = {{values, Color::White()}};
    std::vector<DrawCommand> out;
    chart.Draw({0, 0, 600, 300}, 1, 1, chart.fontSize, out);
    std::vector<std::string> numbers;
    for (const DrawCommand& c : out)
      if (c.kind == DrawKind::Text && c.align == TextAlign::Right && c.text.find(':') == std::string::npos) {
        numbers.push_back(c.text);
        // Room for "101.4k" at a digit's width a letter, about the widest a font draws it.
        EXPECT_GE(c.dest.w, 0.6f * c.fontSize * static_cast<float>(c.text.size())) << c.text;
      }
    SCOPED_TRACE(testing::Message() << values[0] << ".." << values[1]);
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
    if (std::isfinite(c.ceiling)) {
      for (const std::string& n : numbers) EXPECT_LE(std::stof(n), c.ceiling) << n;
    }
  }
}

TEST(LineChartTest, MarksSayWhatHappenedWhereTheirWordsFit) {
  LineChart chart;
  chart.x = {0, 600};
  chart.series = {{{10, 20}, Color::White()}};
  // The second sits too close to the first for its words; the third has room.
  chart.marks = {
      {100, Color::Green(), "Buy peace"}, {105, Color::Green(), "Gold"}, {400, Color::Green(), "Coldbrook"}};
  std::vector<DrawCommand> out;
  chart.Draw({0, 0, 900, 300}, 1, 1, chart.fontSize, out);
  std::vector<std::string> words;
  for (const DrawCommand& c : out)
    if (c.kind == DrawKind::Text && c.align == TextAlign::Left && c.singleLine) words.push_back(c.text);
  EXPECT_EQ(words, (std::vector<std::string>{"Buy peace", "Coldbrook"}));
}

TEST(LineChartTest, OnAScreenThatReadsOnlyLargeTextNoWordIsSmaller) {
  // A phone reads nothing under 30 reference pixels: a mark's smaller words
  // would be drawn larger than the room kept for them, and run out of it.
  LineChart chart;
  chart.x = {0, 600};
  chart.series = {{{10, 20}, Color::White()}};
  chart.marks = {{100, Color::Green(), "Coldbrook"}};
  std::vector<DrawCommand> out;
  chart.Draw({0, 0, 900, 300}, 1, 1, 30, out, 30);
  int marks = 0;
  for (const DrawCommand& c : out)
    if (c.kind == DrawKind::Text) {
      EXPECT_GE(c.fontSize, 30) << c.text;
      marks += c.text == "Coldbrook";
    }
  EXPECT_EQ(marks, 1);
}

TEST(LineChartTest, LinesStayInsideTheChartAndMarksOutsideTheAxisAreLeftOut) {
  LineChart chart;
  chart.x = {0, 60, 120};
  chart.series = {{{10, 80, 30}, Color::Red()}};
  chart.marks = {{30, Color::Green()}, {500, Color::Green()}};
  const ScreenRect rect{100, 200, 600, 300};
  std::vector<DrawCommand> out;
  chart.Draw(rect, 1, 1, chart.fontSize, out);

  int red = 0, green = 0;
  for (const DrawCommand& c : out) {
    if (c.kind != DrawKind::Line) continue;
    for (Vector2 p : {Vector2{c.dest.x, c.dest.y}, c.end})
      EXPECT_TRUE(rect.Contains(p)) << p.x << ", " << p.y;
    red += c.color == Color::Red();
    green += c.color.g == 1 && c.color.r == 0;
  }
  EXPECT_EQ(red, 2);    // one per step between samples
  EXPECT_EQ(green, 1);  // 500 s is past the end of the axis
  EXPECT_EQ(chart.XText(125), "2:05");

  out.clear();
  chart.x = {0};  // a single sample is no line
  chart.Draw(rect, 1, 1, chart.fontSize, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace tl::test
