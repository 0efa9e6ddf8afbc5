#pragma once
// The one walk over the widgets that drawing and the hit test share, so what
// the player sees and what takes a tap always agree: back to front, hidden
// branches skipped, scale, canvas-group fading and input gates folded in.

#include <functional>

#include "runtime/game_object.h"

namespace tl {

class Scene;

/// What the enclosing objects do to one shown widget.
struct WidgetState {
  ScreenRect rect;             // where it is drawn, scale of it and its ancestors applied
  float scale = 1;             // that combined scale (text sizes follow it)
  float alpha = 1;             // product of every enclosing canvas group's alpha
  bool blocksRaycasts = true;  // every enclosing canvas group lets the hit test see it
  bool interactable = true;    // every enclosing canvas group lets its controls react
  float shade = 1;             // brightness factor: a button that cannot be pressed looks dimmed
};

/// Calls `visit` for every shown widget back to front: roots in scene order,
/// each followed by its children in order. `leaving` and everything under it
/// is passed over, as if it were not on the screen.
void WalkWidgets(const Scene& scene, const std::function<void(GameObject&, const WidgetState&)>& visit,
                 const GameObject* leaving = nullptr);

/// The state of one widget, computed up its chain of parents (for a single lookup).
WidgetState StateOf(const GameObject& widget);
/// The state it would have placed at `place` and drawn at `scale` (where a banner would stand).
WidgetState StateOf(const GameObject& widget, const RectLayout& place, float scale);

/// Whether `c` is a control switched off by its own interactable flag: it
/// looks dimmed, with everything on it, and shows no hover or press.
bool IsDisabledControl(const Component& c);

}  // namespace tl
