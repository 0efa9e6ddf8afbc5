// Where the tax chest lands and what a tap on it does, in the real game scene:
// the chest drops close to its counter, in view, and neither it nor the counter
// hides a territory's name, and a tap on it, falling or landed, collects without selecting land.

#include <gtest/gtest.h>

#include <string>

#include "../support/console_game.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/widget_tree.h"
#include "society/tax_manager.h"

namespace tl::test {
namespace {

// The camera's screen, the console's points: a 1920 x 1080 reference screen.
constexpr float kScreenWidth = 1920;
constexpr float kScreenHeight = 1080;

struct Box {
  float left, top, right, bottom;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

class TaxChestPlaceTest : public ConsoleGame {
 protected:
  void SetUp() override {
    ConsoleGame::SetUp();
    Run({"scene Sandbox", "frame"});
  }

  GameObject& Object(const std::string& name) {
    GameObject* object = engine_.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }

  /// Where a world picture of `width` x `height` units centred at `centre` is drawn, in screen pixels.
  Box OnScreen(Vector3 centre, float width, float height) {
    const Camera* camera = Camera::Live(engine_.scene());
    const float ppu = camera->PixelsPerUnit();
    const Vector2 c = camera->WorldToScreenPoint(centre);
    return {c.x - width * ppu / 2, c.y - height * ppu / 2, c.x + width * ppu / 2, c.y + height * ppu / 2};
  }

  Box ChestOnScreen() {
    GameObject& chest = Object("TaxChest");
    const auto* picture = chest.GetComponent<SpriteRenderer>();
    return OnScreen(chest.position(), picture->width, picture->height);
  }

  /// A territory's name as drawn, generously: a bold letter is taken as wide as 0.62 of its size.
  Box NameOnScreen(const GameObject& name) {
    const auto* label = name.GetComponent<Label>();
    const float ppu = Camera::Live(engine_.scene())->PixelsPerUnit();
    const float width = 0.62f * label->fontSize * static_cast<float>(label->text.size()) / ppu;
    return OnScreen(name.position(), width, 1.2f * label->fontSize / ppu);
  }

  void FillChest() { Run({"set TaxChest:TaxManager.timer 0", "frame"}); }
};

TEST_F(TaxChestPlaceTest, TheChestLandsInViewNextToItsCounterAndClearOfEveryTerritoryName) {
  // On a phone the counter is taller; the chest must clear it there too.
  for (float leastText : {10.f, 11 * 1080 / 390.f}) {
    SCOPED_TRACE(leastText);
    engine_.SetLeastText(leastText);
    Run({"scene Sandbox", "frame"});
    FillChest();
    Run({"run 3"});
    const Box chest = ChestOnScreen();
    SCOPED_TRACE(std::to_string(chest.left) + ", " + std::to_string(chest.top));
    EXPECT_GE(chest.left, 0);
    EXPECT_LE(chest.right, kScreenWidth);
    EXPECT_GE(chest.top, 110);  // below the top bar
    EXPECT_LE(chest.bottom, kScreenHeight);

    // Right above the counter it belongs to, not over it.
    const ScreenRect counter = StateOf(Object("TaxButton")).rect;
    EXPECT_LE(chest.bottom, counter.y + 4);
    EXPECT_GE(chest.bottom, counter.y - 120);
    EXPECT_TRUE(chest.right > counter.x && chest.left < counter.x + counter.w);

    int names = 0;
    for (const auto& object : engine_.scene().objects()) {
      const std::string& name = object->name;
      if (name.size() < 9 || name.compare(name.size() - 9, 9, "NameLabel") != 0) continue;
      ++names;
      EXPECT_FALSE(chest.Overlaps(NameOnScreen(*object))) << "the chest covers " << name;
      // Nor does the counter, taller on a phone.
      EXPECT_FALSE(Box({counter.x, counter.y, counter.x + counter.w, counter.y + counter.h})
                       .Overlaps(NameOnScreen(*object)))
          << "the tax counter covers " << name;
    }
    EXPECT_EQ(names, 10);
  }
}

TEST_F(TaxChestPlaceTest, TheFullChestIsInViewWithinASecondOfFilling) {
  FillChest();
  Run({"run 0.5"});
  const Box chest = ChestOnScreen();
  EXPECT_GE(chest.top, 0) << "still falling from above the screen";
  EXPECT_LE(chest.bottom, kScreenHeight);
}

TEST_F(TaxChestPlaceTest, ATapOnTheFallingOrLandedChestCollectsAndSelectsNoLand) {
  struct Case {
    const char* moment;
    const char* wait;  // game time from the filling to the tap
  };
  for (const Case& c : {Case{"falling", "frame 6"}, Case{"landed", "run 3"}}) {
    SCOPED_TRACE(c.moment);
    Run({"scene Sandbox", "frame"});
    FillChest();
    Run({c.wait});
    const float before = engine_.scene().Find("TaxChest")->GetComponent<TaxManager>()->collectNumber;
    const Box chest = ChestOnScreen();
    // Where the player sees it.
    const float x = (chest.left + chest.right) / 2;
    const float y = (chest.top + chest.bottom) / 2;
    Run({"tapat " + std::to_string(x) + " " + std::to_string(y), "frame"});
    EXPECT_EQ(engine_.scene().Find("TaxChest")->GetComponent<TaxManager>()->collectNumber, before - 1);
    EXPECT_EQ(Run({"get EnemyPanel.active"}), "false\n");
    EXPECT_EQ(Run({"get GuideCard.active"}), "true\n");
  }
}

TEST_F(TaxChestPlaceTest, TheRivalPanelLeavesTheTaxCounterUncoveredInAWindowAndOnAPhone) {
  struct Case {
    const char* screen;
    float leastText;  // the smallest readable text, in reference pixels
  };
  for (const Case& c : {Case{"window", 10}, Case{"phone", 11 * 1080 / 390.f}}) {
    SCOPED_TRACE(c.screen);
    engine_.SetLeastText(c.leastText);
    Run({"scene Sandbox", "frame", "tap C", "frame"});
    ASSERT_EQ(Run({"get EnemyPanel.active"}), "true\n");
    const ScreenRect panel = StateOf(Object("EnemyPanel")).rect;
    const ScreenRect counter = StateOf(Object("TaxButton")).rect;
    const Box panelBox{panel.x, panel.y, panel.x + panel.w, panel.y + panel.h};
    const Box counterBox{counter.x, counter.y, counter.x + counter.w, counter.y + counter.h};
    EXPECT_FALSE(panelBox.Overlaps(counterBox))
        << "panel bottom " << panelBox.bottom << ", counter top " << counterBox.top;
  }
}

TEST_F(TaxChestPlaceTest, TheCounterSaysWhatItCountsAndShowsWhenTheChestIsFull) {
  EXPECT_EQ(Run({"get TaxCaptionText:Label.text", "get CollectablesText:Label.text"}),
            "\"Tax chest: filling up\"\n\"Gathering taxes...\"\n");
  const std::string waitingColour = Run({"get CollectablesText:Label.color"});
  FillChest();
  EXPECT_EQ(Run({"get TaxCaptionText:Label.text", "get CollectablesText:Label.text"}),
            "\"Chest full! Taps left:\"\n\"20/20\"\n");
  EXPECT_NE(Run({"get CollectablesText:Label.color"}), waitingColour);
  // The counter itself collects too, as the guide says.
  EXPECT_EQ(Run({"tap TaxButton", "get TaxChest:TaxManager.collectNumber"}), "19\n");
}

}  // namespace
}  // namespace tl::test
