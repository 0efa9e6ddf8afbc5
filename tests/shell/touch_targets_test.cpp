// The menu and story screens on a phone held sideways (844 x 390 CSS pixels):
// with a fingertip's reach around small controls, every control keeps a
// 44-pixel square around its centre to itself, so no press lands on its neighbour.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/temp_folder.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {
namespace {

TEST(TouchTargetsTest, EveryControlOfTheMenuAndStoryKeepsAFingertipSquareOnAPhone) {
  test::TempFolder data;
  RegisterAllTypes();
  Files::SetRoots(TENLANDS_SOURCE_ASSETS, (data.path() / "data").string());
  Settings::Open((data.path() / "data").string());
  Settings::SetInt("config", 1);
  Log::SetEcho(false);
  const float scale = std::min(844.0f / 1920, 390.0f / 1080);
  const float fingertip = 44 / scale;  // reference pixels
  SilentAudioOutput audio;
  for (const char* name : {"MainMenu", "Story"}) {
    Engine engine(audio);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(name, error)) << error;
    for (int i = 0; i < 8; ++i) engine.Frame(1.0f / 64);
    Input& input = engine.input();
    input.SetMinimumTarget(fingertip);
    auto check = [&](const std::string& screen) {
      int controls = 0;
      WalkWidgets(engine.scene(), [&](GameObject& widget, const WidgetState& state) {
        if (!state.blocksRaycasts || !(widget.GetComponent<Button>() || widget.GetComponent<Slider>() ||
                                       widget.GetComponent<Toggle>() || widget.GetComponent<TextField>()))
          return;
        ++controls;
        Vector2 c = state.rect.Center();
        // Just inside the square's edges, or the control's own where it is larger.
        float hx = std::min(std::max(state.rect.w, fingertip), fingertip) / 2 - 2;
        float hy = std::min(std::max(state.rect.h, fingertip), fingertip) / 2 - 2;
        for (Vector2 p : {c, Vector2{c.x - hx, c.y}, Vector2{c.x + hx, c.y}, Vector2{c.x, c.y - hy},
                          Vector2{c.x, c.y + hy}})
          EXPECT_EQ(input.TargetAt(p), &widget)
              << screen << ": " << widget.name << " loses the press at (" << p.x << ", " << p.y << ")";
      });
      EXPECT_GE(controls, 2) << screen;
    };
    check(name);
    // The settings panel of the menu too.
    if (GameObject* settings = engine.scene().Find("SettingsPanel")) {
      engine.scene().Find("MainPanel")->SetActive(false);
      settings->SetActive(true);
      engine.Frame(1.0f / 64);
      check("the settings panel");
    }
    for (const auto& object : engine.scene().objects())
      if (!object->parent()) engine.scene().Remove(object.get());
    engine.scene().FlushRemovals();
  }
  Settings::Reset();
  Log::TakeNew();
}

}  // namespace
}  // namespace tl
