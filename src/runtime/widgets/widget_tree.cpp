#include "runtime/widgets/widget_tree.h"

#include <vector>

#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"

namespace tl {

bool IsDisabledControl(const Component& c) {
  if (auto* button = ComponentAs<const Button>(&c)) return !button->interactable;
  if (auto* slider = ComponentAs<const Slider>(&c)) return !slider->interactable;
  if (auto* toggle = ComponentAs<const Toggle>(&c)) return !toggle->interactable;
  if (auto* field = ComponentAs<const TextField>(&c)) return !field->interactable;
  return false;
}

namespace {

/// Everything passed down from parent to child: the scale transform p -> s * p + t
/// of the screen, and the canvas-group state.
struct Inherited {
  float s = 1, tx = 0, ty = 0;
  WidgetState state;
  // The enclosing widget's rectangle before scaling, so a child's is found
  // from it instead of up the whole chain again.
  ScreenRect layout{0, 0, 1920, 1080};
};

/// `place` and `k` are the object's own unless asked what they would do elsewhere.
Inherited Enter(const Inherited& outer, const GameObject& object, const RectLayout& place, float k) {
  Inherited in = outer;
  if (!object.isWidget) {
    in.layout = ScreenRect{0, 0, 1920, 1080};  // a widget under a world object fills the screen
  } else {
    const ScreenRect layout = place.Within(outer.layout);
    in.layout = layout;
    Vector2 c = layout.Center();
    // Scaling about the widget's own centre, inside whatever its ancestors did.
    in.tx = outer.s * (1 - k) * c.x + outer.tx;
    in.ty = outer.s * (1 - k) * c.y + outer.ty;
    in.s = outer.s * k;
    in.state.scale = in.s;
    in.state.rect = {in.s * layout.x + in.tx, in.s * layout.y + in.ty, in.s * layout.w, in.s * layout.h};
  }
  for (const auto& c : object.components())
    if (auto* group = ComponentAs<const CanvasGroup>(c.get())) {
      in.state.alpha *= group->alpha;
      in.state.blocksRaycasts = in.state.blocksRaycasts && group->blocksRaycasts;
      in.state.interactable = in.state.interactable && group->interactable;
    } else if (IsDisabledControl(*c)) {
      in.state.shade *= 0.55f;
    }
  return in;
}

Inherited Enter(const Inherited& outer, const GameObject& object) {
  return Enter(outer, object, object.rect(), object.scale());
}

bool Visible(const GameObject& object) {
  return object.alive() && !object.removed() && object.active();
}

void Walk(GameObject& object, const Inherited& outer,
          const std::function<void(GameObject&, const WidgetState&)>& visit, const GameObject* leaving) {
  if (!Visible(object) || &object == leaving) return;
  Inherited in = Enter(outer, object);
  if (object.isWidget) visit(object, in.state);
  // By index over a copy: a visitor never changes the tree, but stay safe if one does.
  std::vector<GameObject*> children = object.children();
  for (GameObject* child : children) Walk(*child, in, visit, leaving);
}

/// What the ancestors of `widget` pass down to it.
Inherited Above(const GameObject& widget) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = widget.parent(); o; o = o->parent()) chain.push_back(o);
  Inherited in;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) in = Enter(in, **it);
  return in;
}

}  // namespace

void WalkWidgets(const Scene& scene, const std::function<void(GameObject&, const WidgetState&)>& visit,
                 const GameObject* leaving) {
  for (const auto& object : scene.objects())
    if (!object->parent()) Walk(*object, Inherited{}, visit, leaving);
}

WidgetState StateOf(const GameObject& widget) {
  return Enter(Above(widget), widget).state;
}

WidgetState StateOf(const GameObject& widget, const RectLayout& place, float scale) {
  return Enter(Above(widget), widget, place, scale).state;
}

}  // namespace tl
