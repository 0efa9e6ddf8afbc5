// The text size setting on the real menu and game scenes: a step chosen is
// stored, drawn and kept across scenes; and whichever step is in use, the
// panels keep every control on the screen and clear of its neighbours.

#include "shell/text_size_setting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {
namespace {

// Drives the real scenes through console lines and reads the outcome back from the engine, the
// settings and the draw list. Each test gets its own temporary data folder, so a size stored by
// one test can't reach the next.
class TextSizeSettingTest : public ::testing::Test {
 protected:
  TextSizeSettingTest() {
    RegisterAllTypes();
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, data_.path().string());
    Settings::Open(data_.path().string());
    Settings::SetString("lang", "English");
    Settings::SetInt("config", 1);
    Log::SetEcho(false);
    Time::SetTimeScale(1);
  }
  // The body runs while every member still exists. Afterwards members go in reverse order of
  // declaration, the data folder first, so the settings have to be reset here, before their folder
  // goes.
  ~TextSizeSettingTest() override {
    engine_.scene().RemoveAllBut({});
    Settings::Reset();
    // The log is shared by the whole process; taking its lines here keeps them out of the next
    // test's reading.
    Log::TakeNew();
    Time::SetTimeScale(1);
  }

  // Runs the lines in order, each with a fresh console, so a failure message holds only that
  // line's output. What carries over between lines lives in the engine. A failed line ends this
  // helper, not the calling test.
  void Do(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::ostringstream out;
      Console console(engine_, out, &audio_);
      ASSERT_TRUE(console.Execute(line)) << line << ": " << out.str();
    }
  }

  // Finds the command by the label's current text, not by the widget, so the text must be unique
  // on the screen. The result points into the frame, which must outlive it; null means the text
  // was not drawn.
  const DrawCommand* TextOf(const DrawList& frame, const std::string& widget) {
    const Label* label = engine_.scene().Find(widget)->GetComponent<Label>();
    for (const DrawCommand& c : frame.commands)
      if (c.kind == DrawKind::Text && c.text == label->text) return &c;
    return nullptr;
  }

  // Must stay declared before the engine, which is constructed with a reference to it.
  SilentAudioOutput audio_;
  Engine engine_{audio_};

 private:
  test::TempFolder data_;
};

bool IsControl(const GameObject& widget) {
  return widget.GetComponent<Button>() || widget.GetComponent<Slider>() || widget.GetComponent<Toggle>() ||
         widget.GetComponent<TextField>();
}

/// The panel a widget belongs to: its ancestor just under the scene's root canvas.
const GameObject* PanelOf(const GameObject& widget) {
  // Climbs while a grandparent exists. For canvas > panel > row > button it moves from button to
  // row to panel, then stops because the canvas has no parent. A widget directly under the canvas
  // is its own panel.
  const GameObject* o = &widget;
  while (o->parent() && o->parent()->parent()) o = o->parent();
  return o;
}

// Goes by ancestry, not by position on the screen; an object counts as within itself.
bool Within(const GameObject* inner, const GameObject* outer) {
  for (const GameObject* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

TEST_F(TextSizeSettingTest, AChosenStepIsStoredDrawnAndKeptAcrossScenes) {
  Do({"scene MainMenu", "frame", "tap SettingsButton", "frame"});
  EXPECT_FLOAT_EQ(engine_.textScale(), 1);
  const DrawList designed = BuildDrawList(engine_.scene());
  const DrawCommand* caption = TextOf(designed, "AudioVolumeCaption");
  ASSERT_NE(caption, nullptr);
  const float designedSize = engine_.scene().Find("AudioVolumeCaption")->GetComponent<Label>()->fontSize;
  EXPECT_FLOAT_EQ(caption->fontSize, designedSize) << "at 100 % text is drawn as designed where it fits";

  Do({"tap TextSize130", "frame"});
  EXPECT_EQ(Settings::GetInt(TextSizeSetting::kSettingKey), 130);
  EXPECT_FLOAT_EQ(engine_.textScale(), 1.3f);
  const DrawList larger = BuildDrawList(engine_.scene());
  caption = TextOf(larger, "AudioVolumeCaption");
  ASSERT_NE(caption, nullptr);
  // A designed size of 40 would have to be drawn at 52 or more, with a least size below that but
  // no smaller than 32.
  EXPECT_GE(caption->fontSize, designedSize * 1.3f);
  EXPECT_LT(caption->leastFontSize, caption->fontSize) << "where the box is too small it falls back";
  EXPECT_GE(caption->leastFontSize, designedSize * 0.8f) << "but not far";
  // The step in use wears the selected look, and its caption reads as a percentage.
  auto look = [&](const char* button) { return engine_.scene().Find(button)->GetComponent<Image>()->sprite; };
  EXPECT_EQ(look("TextSize130").name, "ui/tab_active");
  EXPECT_EQ(look("TextSize100").name, "ui/button_dark");
  EXPECT_EQ(engine_.scene().Find("TextSize115Caption")->GetComponent<Label>()->text, "115%");

  // The game scene starts at the stored size, and its pause panel changes it too.
  Do({"scene Sandbox", "run 1"});
  EXPECT_FLOAT_EQ(engine_.textScale(), 1.3f);
  Do({"tap PauseButton", "frame", "tap PauseTextSize100", "frame"});
  EXPECT_FLOAT_EQ(engine_.textScale(), 1);
  EXPECT_EQ(Settings::GetInt(TextSizeSetting::kSettingKey), 100);
}

TEST_F(TextSizeSettingTest, AStoredSizeThatIsNoStepFallsBackToTheDesignedSize) {
  // 120 lies between the steps 115 and 130, so it shows that a stored value is not rounded to the
  // nearest step.
  for (int stored : {1000, 0, -5, 120}) {
    SCOPED_TRACE(stored);
    Settings::SetInt(TextSizeSetting::kSettingKey, stored);
    Do({"scene MainMenu", "frame"});
    EXPECT_FLOAT_EQ(engine_.textScale(), 1);
  }
  // A step asked for that does not exist changes nothing.
  Do({"scene MainMenu", "frame", "tap SettingsButton", "frame", "tap TextSize115"});
  // 115 was chosen first so that an unchanged setting can be told from a fall back to 100.
  Do({"call TextSizeSteps:TextSizeSetting.Choose(7)"});
  EXPECT_EQ(Settings::GetInt(TextSizeSetting::kSettingKey), 115);
  EXPECT_FLOAT_EQ(engine_.textScale(), 1.15f);
}

TEST_F(TextSizeSettingTest, AtEveryStepEachPanelKeepsItsControlsOnTheScreenAndApart) {
  struct Screen {
    std::string what;
    // Each list begins by loading its scene, so no screen depends on the one before it.
    std::vector<std::string> open;
  };
  const std::vector<Screen> screens = {
      {"main menu", {"scene MainMenu", "frame"}},
      {"settings", {"scene MainMenu", "frame", "tap SettingsButton"}},
      {"game", {"scene Sandbox", "run 1"}},
      {"pause", {"scene Sandbox", "run 1", "tap PauseButton"}},
  };
  for (int step : {100, 115, 130})
    for (const Screen& screen : screens) {
      SCOPED_TRACE(screen.what + " at " + std::to_string(step) + " %");
      // Stored before the scene opens, because the scene takes up the size from the setting.
      Settings::SetInt(TextSizeSetting::kSettingKey, step);
      Do(screen.open);
      // Some lists end with a tap; this frame lets the opened panel settle before it is measured.
      Do({"frame"});
      ASSERT_FLOAT_EQ(engine_.textScale(), static_cast<float>(step) / 100);
      struct Shown {
        GameObject* widget;
        ScreenRect rect;
      };
      std::vector<Shown> controls;
      WalkWidgets(engine_.scene(), [&](GameObject& widget, const WidgetState& state) {
        // Leaves out controls that are fully transparent or don't take presses, such as those of a
        // closed panel.
        if (state.blocksRaycasts && state.alpha > 0 && IsControl(widget))
          controls.push_back({&widget, state.rect});
      });
      // Without this, a screen that showed no controls would pass both loops below unchecked.
      EXPECT_GE(controls.size(), 3u);
      for (const Shown& c : controls) {
        const ScreenRect& r = c.rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1920 && r.y + r.h <= 1080)
            << c.widget->name << " leaves the screen: " << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
      }
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
          const Shown &a = controls[i], &b = controls[j];
          // A control on another (a bar's handle on its bar) is part of it, not its neighbour; a panel
          // shown over another covers it.
          if (Within(a.widget, b.widget) || Within(b.widget, a.widget) ||
              PanelOf(*a.widget) != PanelOf(*b.widget))
            continue;
          // Strict comparisons let controls touch: one from x 100 with width 50 and another
          // starting at 150 do not overlap.
          const bool overlap = a.rect.x < b.rect.x + b.rect.w && b.rect.x < a.rect.x + a.rect.w &&
                               a.rect.y < b.rect.y + b.rect.h && b.rect.y < a.rect.y + a.rect.h;
          EXPECT_FALSE(overlap) << a.widget->name << " and " << b.widget->name << " overlap";
        }
    }
}

}  // namespace
}  // namespace tl
