#include "screen/banner_place.h"

#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {

void BannerPlace::Describe(TypeBuilder<BannerPlace>& t) {
  t.Field("places", &BannerPlace::places).Field("titleSize", &BannerPlace::titleSize);
}

namespace {

bool Within(const GameObject& widget, const GameObject& outer) {
  for (const GameObject* o = &widget; o; o = o->parent())
    if (o == &outer) return true;
  return false;
}

bool SharesArea(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The panel a widget belongs to: its ancestor just under the scene's root canvas.
const GameObject& PanelOf(const GameObject& widget) {
  const GameObject* o = &widget;
  while (o->parent() && o->parent()->parent()) o = o->parent();
  return *o;
}

/// In sight: not faded out, drawn at a size, and no other panel over its middle (what the taps
/// there reach is its own panel's), judged without the banner.
bool InSight(const Scene& scene, const GameObject& widget, const WidgetState& state,
             const GameObject& banner) {
  if (state.alpha <= 0 || state.rect.w <= 0 || state.rect.h <= 0) return false;
  const GameObject* top = scene.engine().input().HitTest(state.rect.Center(), &banner);
  return !top || Within(*top, PanelOf(widget));
}

}  // namespace

bool ScreenLook::Holds(const Scene& scene) const {
  if (!looked_ || generation_ != scene.layoutGeneration()) return false;
  for (const Title& title : titles_)
    if (title.label->text.empty() == title.worded) return false;
  for (const Group& group : groups_)
    if ((group.group->alpha > 0) != group.seen || group.group->blocksRaycasts != group.blocks) return false;
  return true;
}

void ScreenLook::Begin() {
  looked_ = false;
  titles_.clear();
  groups_.clear();
}

void ScreenLook::End(const Scene& scene) {
  looked_ = true;
  generation_ = scene.layoutGeneration();
}

void ScreenLook::Note(const Label& label, bool worded) {
  titles_.push_back({&label, worded});
}

void ScreenLook::Note(const CanvasGroup& group) {
  for (const Group& noted : groups_)
    if (noted.group == &group) return;
  groups_.push_back({&group, group.alpha > 0, group.blocksRaycasts});
}

bool BannerPlace::CoversSomething(const Scene& scene, const ScreenRect& rect, const GameObject& banner,
                                  float titleSize, ScreenLook* look) {
  auto counts = [&](const GameObject& widget) {
    // Nor another banner that stands already.
    if (widget.GetComponent<Button>() || widget.GetComponent<BannerPlace>()) return true;
    const Label* label = widget.GetComponent<Label>();
    if (!label || !label->bold || label->fontSize < titleSize) return false;
    const bool worded = !label->text.empty();
    if (look) look->Note(*label, worded);
    return worded;
  };
  bool covered = false;
  // One walk down the shown widgets but the banner's own, the rectangle test before the hit test,
  // which walks the whole screen.
  WalkWidgets(
      scene,
      [&](const GameObject& widget, const WidgetState& state) {
        if (look)
          if (const CanvasGroup* group = widget.GetComponent<CanvasGroup>()) look->Note(*group);
        covered = covered ||
                  (SharesArea(rect, state.rect) && counts(widget) && InSight(scene, widget, state, banner));
      },
      &banner);
  return covered;
}

void BannerPlace::Update() {
  if (look_.Holds(scene())) return;
  GameObject& banner = *gameObject();
  look_.Begin();
  const GameObject* chosen = nullptr;
  for (const Ref<GameObject>& place : places) {
    if (!place) continue;
    chosen = place.get();
    const ScreenRect there = StateOf(banner, chosen->rect(), banner.scale()).rect;
    if (!CoversSomething(scene(), there, banner, titleSize, &look_)) break;
  }
  if (chosen) banner.SetRect(chosen->rect());
  look_.End(scene());
}

}  // namespace tl
