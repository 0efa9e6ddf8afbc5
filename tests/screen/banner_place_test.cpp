// Banners on a phone and in a window: the ending's countdown, the march on
// our land and the guide's strip never stand over a control or a panel's
// title, whatever panel or tab is open.

#include "screen/banner_place.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "../support/engine_test.h"
#include "../support/layout.h"
#include "runtime/component_registry.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {
namespace {

struct Screen {
  const char* name;
  std::vector<std::string> open;  // console lines from a game just begun
};
const std::vector<Screen> kScreens = {
    {"the map", {}},
    {"a rival's panel", {"tap C", "run 0.5"}},
    {"the war panel",
     {"tap C", "run 0.5", "call UIManager.main.OpenThisIfIHaveBorder(WarInfoPanel)", "run 0.5"}},
    {"an event",
     {"set @GameEventManager.goldOrMilitaryTime 0.5", "run 1", "call @EventSlot[0].OpenUpPanel()",
      "run 0.5"}},
    {"the economy", {"tap EconomyTab", "run 0.5"}},
    {"a policy", {"tap EconomyTab", "run 0.5", "tap AgricultureButton", "run 0.5"}},
    {"the society", {"tap SocietyTab", "run 0.5"}},
    {"the military", {"tap MilitaryTab", "run 0.5"}},
    {"the politicians", {"tap PoliticiansTab", "run 0.5"}},
    {"the pause", {"tap PauseButton", "run 0.2"}},
};

class BannerPlaceTest : public test::ConsoleGame {
 protected:
  /// Shown and drawn at a size, not faded out.
  static bool Seen(const GameObject& widget) {
    if (!widget.activeInHierarchy()) return false;
    const WidgetState state = StateOf(widget);
    return state.alpha > 0 && state.rect.w > 0 && state.rect.h > 0;
  }

  static bool Within(const GameObject* widget, const GameObject* outer) {
    for (const GameObject* o = widget; o; o = o->parent())
      if (o == outer) return true;
    return false;
  }

  /// The panel a widget belongs to: its ancestor just under the scene's root canvas.
  static const GameObject* PanelOf(const GameObject* widget) {
    while (widget->parent() && widget->parent()->parent()) widget = widget->parent();
    return widget;
  }

  /// What of the screen's controls and panel titles in reach `banner` stands over: a control a tap
  /// at its middle would press, were the banner not there; a title whose panel is on top at its middle.
  std::vector<std::string> Covered(GameObject& banner) {
    const ScreenRect place = StateOf(banner).rect;
    const float scale = banner.scale();
    banner.SetScale(0);
    std::vector<std::string> under;
    auto check = [&](const GameObject& widget) {
      if (Within(&widget, &banner) || !Seen(widget) || !test::SharesArea(place, StateOf(widget).rect)) return;
      const GameObject* top = engine_.input().HitTest(StateOf(widget).rect.Center());
      if (!top || Within(top, PanelOf(&widget))) under.push_back(widget.name);
    };
    for (const Button* button : engine_.scene().FindAll<Button>()) check(*button->gameObject());
    for (const Label* label : engine_.scene().FindAll<Label>()) {
      const std::string& name = label->gameObject()->name;
      if (name.find("Title") != std::string::npos || name == "WarInfoEnemyName") check(*label->gameObject());
    }
    banner.SetScale(scale);
    return under;
  }
};

TEST_F(BannerPlaceTest, NoBannerCoversAControlOrATitleOnAPhoneOrInAWindow) {
  for (float least : {30.5f, 15.0f}) {  // a phone at 844 x 390, a window at 1280 x 720
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.name) + (least > 20 ? " on a phone" : " in a window"));
      engine_.SetLeastText(least);
      Run({"scene Sandbox", "set Time.timeScale 1", "run 0.5"});
      Run(screen.open);
      Run({"frame"});
      for (const char* name : {"EndingBanner", "AttackBanner"}) {
        GameObject* banner = engine_.scene().Find(name);
        ASSERT_NE(banner, nullptr);
        banner->SetActive(true);  // as its countdown shows it
        banner->GetComponent<BannerPlace>()->Update();
        EXPECT_EQ(Covered(*banner), std::vector<std::string>{}) << name;
        banner->SetActive(false);
      }
      if (GameObject* guide = engine_.scene().Find("GuideCard"); guide && Seen(*guide)) {
        EXPECT_EQ(Covered(*guide), std::vector<std::string>{}) << "the guide's strip";
      }
    }
  }
}

/// A banner with two places on a small screen, placed in the first, and what may come to lie under
/// that place after it stood: a hidden panel's button, a title without words yet, a faded-out card's
/// button, and a button elsewhere that may move there.
class BannerLookTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterAllTypes();
    canvas_ = Widget("Canvas", nullptr, {}, {});
    canvas_->SetRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {}, true});
    first_ = Widget("First", canvas_, {0, -400}, {600, 100});
    second_ = Widget("Second", canvas_, {0, 400}, {600, 100});
    panel_ = Widget("Panel", canvas_, {}, {1920, 1080});
    scene().AddComponent<Button>(Widget("Close", panel_, {0, -400}, {100, 60}));
    panel_->SetActive(false);
    title_ = scene().AddComponent<Label>(Widget("Title", canvas_, {-200, -400}, {100, 60}));
    title_->bold = true;
    title_->fontSize = 40;
    GameObject* card = Widget("Card", canvas_, {}, {1920, 1080});
    fade_ = scene().AddComponent<CanvasGroup>(card);
    fade_->alpha = 0;
    scene().AddComponent<Button>(Widget("CardButton", card, {200, -400}, {100, 60}));
    mover_ = Widget("Mover", canvas_, {0, 0}, {100, 60});
    scene().AddComponent<Button>(mover_);
    banner_ = Widget("Banner", canvas_, {}, {600, 100});
    scene().AddComponent<BannerPlace>(banner_)->places = {Ref<GameObject>(first_), Ref<GameObject>(second_)};
    std::vector<GameObject*> all;
    for (const auto& object : scene().objects()) all.push_back(object.get());
    scene().BringAlive(all);
  }

  GameObject* Widget(const char* name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* widget = scene().CreateObject(name, parent);
    widget->isWidget = true;
    widget->SetOffset(offset);
    widget->SetSize(size);
    return widget;
  }

  GameObject* canvas_ = nullptr;
  GameObject* first_ = nullptr;
  GameObject* second_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* mover_ = nullptr;
  GameObject* banner_ = nullptr;
  Label* title_ = nullptr;
  CanvasGroup* fade_ = nullptr;
};

TEST_F(BannerLookTest, WhatComesUnderAPlacedBannerMovesItOnTheNextFrameAndBackWhenItGoes) {
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const std::vector<Case> cases = {
      {"a panel opens", [this] { panel_->SetActive(true); }, [this] { panel_->SetActive(false); }},
      {"a title gets its words", [this] { title_->text = "War"; }, [this] { title_->text.clear(); }},
      {"a card fades in", [this] { fade_->alpha = 1; }, [this] { fade_->alpha = 0; }},
      {"a button moves there",
       [this] {
         mover_->SetOffset({0, -400});
       },
       [this] {
         mover_->SetOffset({0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    ASSERT_EQ(banner_->rect(), first_->rect()) << "nothing lies under the first place yet";
    c.change();
    engine.Frame(0.02f);
    EXPECT_EQ(banner_->rect(), second_->rect());
    c.undo();
    engine.Frame(0.02f);
    EXPECT_EQ(banner_->rect(), first_->rect());
  }
}

}  // namespace
}  // namespace tl
