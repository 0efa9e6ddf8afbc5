// Every screen on a phone held sideways (844 x 390 CSS pixels): with a
// fingertip's reach around small controls, every control keeps a 44-pixel
// square around its centre to itself, so no press lands on its neighbour.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {
namespace {

bool IsControl(GameObject& widget) {
  return widget.GetComponent<Button>() || widget.GetComponent<Slider>() || widget.GetComponent<Toggle>() ||
         widget.GetComponent<TextField>();
}

TEST(TouchTargetsTest, EveryControlOfEveryScreenKeepsAFingertipSquareOnAPhone) {
  test::TempFolder temp;
  test::OpenRealGame(temp);
  const float scale = std::min(844.0f / 1920, 390.0f / 1080);
  const float fingertip = 44 / scale;  // reference pixels
  struct Screen {
    const char* name;
    std::vector<std::string> steps;  // from the one before
  };
  const Screen screens[] = {
      {"the menu", {"scene MainMenu", "run 0.2"}},
      {"the settings panel", {"tap SettingsButton", "run 0.2"}},
      {"the seed code panel", {"tap BackButton", "tap PlaySeedButton", "run 0.2"}},
      {"the story", {"scene Story", "run 0.2"}},
      {"the map with the guide", {"scene Sandbox", "run 0.5"}},
      {"economy", {"tap EconomyTab", "run 0.2"}},
      {"a policy's details", {"tap AgricultureButton", "run 0.2"}},
      {"society", {"tap DecideCloseButton", "tap SocietyTab", "run 0.2"}},
      {"the society's history", {"tap SocietyHistoryButton", "run 0.2"}},
      {"military", {"tap SocietyHistoryClose", "tap MilitaryTab", "run 0.2"}},
      {"politicians", {"tap PoliticiansTab", "run 0.2"}},
      {"a rival's panel", {"tap MapTab", "tap C", "run 0.2"}},
      {"the pause panel", {"tap EnemyPanelClose", "tap PauseButton", "run 0.2"}},
  };
  SilentAudioOutput audio;
  Engine engine(audio);
  std::ostringstream out;
  Console console(engine, out, &audio);
  Input& input = engine.input();
  for (const Screen& screen : screens) {
    for (const std::string& step : screen.steps)
      ASSERT_TRUE(console.Execute(step)) << step << ": " << out.str();
    // Only what can be pressed at all: not the controls under an open panel's shade.
    input.SetMinimumTarget(0);
    std::vector<GameObject*> pressable;
    WalkWidgets(engine.scene(), [&](GameObject& widget, const WidgetState& state) {
      if (state.blocksRaycasts && IsControl(widget) && input.TargetAt(state.rect.Center()) == &widget)
        pressable.push_back(&widget);
    });
    input.SetMinimumTarget(fingertip);
    int controls = 0;
    WalkWidgets(engine.scene(), [&](GameObject& widget, const WidgetState& state) {
      if (std::find(pressable.begin(), pressable.end(), &widget) == pressable.end()) return;
      ++controls;
      Vector2 c = state.rect.Center();
      // Just inside the square's edges, or the control's own where it is larger.
      float hx = std::min(std::max(state.rect.w, fingertip), fingertip) / 2 - 2;
      float hy = std::min(std::max(state.rect.h, fingertip), fingertip) / 2 - 2;
      for (Vector2 p : {c, Vector2{c.x - hx, c.y}, Vector2{c.x + hx, c.y}, Vector2{c.x, c.y - hy},
                        Vector2{c.x, c.y + hy}})
        EXPECT_EQ(input.TargetAt(p), &widget)
            << screen.name << ": " << widget.name << " loses the press at (" << p.x << ", " << p.y << ")";
    });
    EXPECT_GE(controls, 2) << screen.name;
  }
}

}  // namespace
}  // namespace tl
