/*
 * Feeds made-up frames to StillLayer and checks the plan it returns for each: how many commands at
 * the start of the frame come from one kept picture, and whether that picture has to be made now.
 * The layer judges a frame by those it was given before, so the order of the Next calls matters
 * and each case starts with a fresh layer. Frame builds ten commands of which the first
 * `movingFrom` stay equal from step to step, so that argument is the length of the still start.
 */
#include "runtime/still_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tl {
namespace {

constexpr int kW = 1280, kH = 720;

/// Ten pictures side by side; those from `movingFrom` on are shifted by `step`, as walkers are frame by
/// frame.
DrawList Frame(int step = 0, size_t movingFrom = 10) {
  DrawList frame;
  frame.clear = {0.1f, 0.2f, 0.3f, 1};
  for (size_t i = 0; i < 10; ++i) {
    DrawCommand c;
    c.kind = DrawKind::Picture;
    c.picture.name = "map/region_" + std::to_string(i);
    // With step 2 and movingFrom 6, picture 6 moves from x 600 to 602 while pictures 0 to 5 stay
    // where they were.
    c.dest = {100.0f * i + (i >= movingFrom ? step : 0), 50, 90, 90};
    c.color = Color::White();
    frame.commands.push_back(c);
  }
  return frame;
}

// A kept count above 0 without make means the existing picture is copied; a count of 0 means the
// frame is drawn without one.
bool SamePlan(StillLayer::Plan plan, size_t kept, bool make) {
  return plan.kept == kept && plan.make == make;
}

TEST(StillLayerTest, AStillStartIsMadeOnceThenCopied) {
  StillLayer layer;
  EXPECT_TRUE(SamePlan(layer.Next(Frame(0, 6), kW, kH), 0, false))
      << "nothing is known still on a first frame";
  EXPECT_TRUE(SamePlan(layer.Next(Frame(1, 6), kW, kH), 6, true));
  for (int step = 2; step < 10; ++step) EXPECT_TRUE(SamePlan(layer.Next(Frame(step, 6), kW, kH), 6, false));
}

TEST(StillLayerTest, AShortStillStartIsNotWorthAPicture) {
  StillLayer layer;
  // One command too few, so no picture is made however long the start stays still.
  const size_t moving = StillLayer::kShortest - 1;
  for (int step = 0; step < 5; ++step)
    EXPECT_TRUE(SamePlan(layer.Next(Frame(step, moving), kW, kH), 0, false));
}

TEST(StillLayerTest, APictureNeverCoversACommandThatChanged) {
  struct Case {
    const char* what;
    std::function<void(DrawList&)> change;
    int width = kW, height = kH;
  };
  const std::vector<Case> cases = {
      {"a region's colour",
       [](DrawList& f) {
         f.commands[3].color = {0.8f, 0.2f, 0.2f, 1};
       }},
      {"a pan",
       [](DrawList& f) {
         for (DrawCommand& c : f.commands) c.dest.x += 4;
       }},
      {"a zoom",
       [](DrawList& f) {
         for (DrawCommand& c : f.commands) c.dest.w *= 1.1f;
       }},
      {"a text", [](DrawList& f) { f.commands[2].text = "Bölge"; }},
      {"a shape's corner",
       [](DrawList& f) {
         f.commands[4].points = {{0, 0}, {5, 0}, {0, 5}};
       }},
      {"the background",
       [](DrawList& f) {
         f.clear = {0, 0, 0, 1};
       }},
      {"the window's size", [](DrawList&) {}, 1920, 1080},
      {"fewer commands", [](DrawList& f) { f.commands.resize(2); }},
      {"the first command gone", [](DrawList& f) { f.commands.erase(f.commands.begin()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StillLayer layer;
    layer.Next(Frame(0, 6), kW, kH);
    layer.Next(Frame(1, 6), kW, kH);
    // Without a picture in place the cases below would prove nothing.
    ASSERT_EQ(layer.keptCommands(), 6u);
    // The walkers take their usual step here too, so the case's own change is the only thing that
    // differs from an ordinary next frame.
    DrawList changed = Frame(2, 6);
    c.change(changed);
    StillLayer::Plan plan = layer.Next(changed, c.width, c.height);
    // Copying the picture as it is would show the frame before; a new one of the still part is fine.
    EXPECT_FALSE(plan.kept > 0 && !plan.make) << "the old picture was used, " << plan.kept << " commands";
    if (plan.make) {
      EXPECT_EQ(layer.keptCommands(), plan.kept);
    }
  }
}

TEST(StillLayerTest, ALongerStillStartReplacesThePictureOnlyNowAndThen) {
  StillLayer layer;
  layer.Next(Frame(0, 6), kW, kH);
  ASSERT_TRUE(SamePlan(layer.Next(Frame(1, 6), kW, kH), 6, true));
  // The walkers stop: the whole frame is still from now on.
  int frames = 0;
  StillLayer::Plan plan;
  // The same ten commands come again each time, but the picture of six stays in use until a longer
  // one is due. The count includes the call that orders the new picture, and the limit of 100 ends
  // the loop if none ever comes.
  do {
    plan = layer.Next(Frame(1, 6), kW, kH);
    ++frames;
  } while (!plan.make && frames < 100);
  EXPECT_TRUE(SamePlan(plan, 10, true));
  EXPECT_EQ(frames, StillLayer::kRemakeAfter);
  EXPECT_TRUE(SamePlan(layer.Next(Frame(1, 6), kW, kH), 10, false));
}

TEST(StillLayerTest, AForgottenPictureIsMadeAgain) {
  StillLayer layer;
  layer.Next(Frame(0, 6), kW, kH);
  layer.Next(Frame(1, 6), kW, kH);
  layer.Forget();
  EXPECT_EQ(layer.keptCommands(), 0u);
  // Forgetting drops the picture but not the knowledge of what is still: the very next frame
  // orders a new one, where a fresh layer would first answer 0.
  EXPECT_TRUE(SamePlan(layer.Next(Frame(2, 6), kW, kH), 6, true));
}

}  // namespace
}  // namespace tl
