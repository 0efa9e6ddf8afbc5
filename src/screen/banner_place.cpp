#include "screen/banner_place.h"

#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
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
/// there reach is its own panel's).
bool InSight(const Scene& scene, const GameObject& widget, const WidgetState& state) {
  if (state.alpha <= 0 || state.rect.w <= 0 || state.rect.h <= 0) return false;
  const GameObject* top = scene.engine().input().HitTest(state.rect.Center());
  return !top || Within(*top, PanelOf(widget));
}

}  // namespace

bool BannerPlace::CoversSomething(const Scene& scene, const ScreenRect& rect, GameObject& banner,
                                  float titleSize) {
  // Judged as if the banner were not there yet.
  const float scale = banner.scale;
  banner.scale = 0;
  auto counts = [&](const GameObject& widget) {
    if (widget.GetComponent<Button>()) return true;
    // Nor another banner that stands already.
    if (&widget != &banner && widget.GetComponent<BannerPlace>()) return true;
    const Label* label = widget.GetComponent<Label>();
    return label && label->bold && label->fontSize >= titleSize && !label->text.empty();
  };
  bool covered = false;
  // One walk down the shown widgets, the rectangle test before the hit test, which walks the whole screen.
  WalkWidgets(scene, [&](const GameObject& widget, const WidgetState& state) {
    covered = covered || (counts(widget) && SharesArea(rect, state.rect) && !Within(widget, banner) &&
                          InSight(scene, widget, state));
  });
  banner.scale = scale;
  return covered;
}

void BannerPlace::Update() {
  GameObject& banner = *gameObject();
  for (const Ref<GameObject>& place : places) {
    if (!place) continue;
    banner.rect = place->rect;
    if (!CoversSomething(scene(), StateOf(banner).rect, banner, titleSize)) return;
  }
}

}  // namespace tl
