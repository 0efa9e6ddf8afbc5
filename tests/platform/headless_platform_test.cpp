// The window-less back end every test and script runs on: its scripted input,
// its manual clock, quitting and its refusal to draw without a picture writer.

#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/draw_list.h"

namespace tl {
namespace {

TEST(HeadlessPlatformTest, HandsOutQueuedEventsOnceInOrderUntilAskedToQuit) {
  HeadlessPlatform platform;
  platform.Queue({PointerEvent::Type::Down, {10, 20}});
  platform.Queue({PointerEvent::Type::Up, {30, 40}});
  std::vector<PointerEvent> events;
  EXPECT_TRUE(platform.PollEvents(events));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[0].position, (Vector2{10, 20}));
  EXPECT_EQ(events[1].type, PointerEvent::Type::Up);

  events.clear();
  EXPECT_TRUE(platform.PollEvents(events));
  EXPECT_TRUE(events.empty()) << "an event is handed out only once";

  // A quit still delivers what was queued before it.
  platform.Queue({PointerEvent::Type::Leave, {}});
  platform.Quit();
  EXPECT_FALSE(platform.PollEvents(events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, PointerEvent::Type::Leave);
}

TEST(HeadlessPlatformTest, TheClockMovesOnlyWhenAdvancedAndFramesAreCounted) {
  HeadlessPlatform platform;
  EXPECT_EQ(platform.Now(), 0);
  platform.Advance(0.25);
  platform.Advance(0.5);
  EXPECT_DOUBLE_EQ(platform.Now(), 0.75);
  DrawList frame;
  platform.Present(frame);
  platform.Present(frame);
  EXPECT_EQ(platform.framesPresented(), 2u);
}

TEST(HeadlessPlatformTest, ScreenshotsGoThroughThePictureWriterItWasGiven) {
  DrawList frame;
  std::string error;
  HeadlessPlatform blind;
  EXPECT_FALSE(blind.SaveScreenshot(frame, "never.png", error));
  EXPECT_EQ(error, "this back end takes no screenshots");

  static std::string written;
  HeadlessPlatform drawing([](const DrawList&, const std::string&, const std::string& file, std::string&) {
    written = file;
    return true;
  });
  EXPECT_TRUE(drawing.SaveScreenshot(frame, "shot.png", error));
  EXPECT_EQ(written, "shot.png");
}

}  // namespace
}  // namespace tl
