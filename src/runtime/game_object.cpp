/*
 * Works out shown state, world position and screen rectangle on demand by walking up the parent
 * chain, so a change to an ancestor reaches its descendants without updating them. Setters that
 * affect the look first drop calls that change nothing, then tell the scene, which holds the
 * layout generation and runs the enable hooks. Component lookups scan in list order, and timers
 * are handed to the scene with the component as owner.
 */
#include "runtime/game_object.h"

#include "runtime/scene.h"

namespace tl {

void GameObject::Describe(TypeBuilder<GameObject>& t) {
  t.Field("name", &GameObject::name)
      .Field("tag", &GameObject::tag)
      .Property("active", &GameObject::active, &GameObject::SetActive)
      .ReadOnly("activeInHierarchy", &GameObject::activeInHierarchy)
      .Property("position", &GameObject::position, &GameObject::SetPosition);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

namespace {
void CollectShownStates(GameObject* object, std::vector<std::pair<GameObject*, bool>>& out) {
  out.emplace_back(object, object->activeInHierarchy());
  for (GameObject* child : object->children()) CollectShownStates(child, out);
}
}  // namespace

void GameObject::SetActive(bool shown) {
  if (activeSelf_ == shown) return;
  // Effective states must be recorded before the flag flips, as they are computed live. A child
  // hidden by its own flag reads false both times and so gets no hook.
  std::vector<std::pair<GameObject*, bool>> before;
  CollectShownStates(this, before);
  activeSelf_ = shown;
  if (scene_) scene_->LayoutChanged();
  if (shown && scene_) scene_->startCheck_ = true;
  for (auto& [object, wasShown] : before) {
    // Asked again at each turn, because a hook run earlier in this loop may have shown, hidden or
    // removed objects.
    bool nowShown = object->activeInHierarchy();
    if (object->alive_ && !object->removed_ && nowShown != wasShown) scene_->RunEnabled(object, nowShown);
  }
}

// The object itself is not tested, and a match deep under the first child wins over a later direct
// child.
GameObject* GameObject::FindChild(const std::string& childName) const {
  for (GameObject* child : children_) {
    if (child->name == childName) return child;
    if (GameObject* deeper = child->FindChild(childName)) return deeper;
  }
  return nullptr;
}

Vector3 GameObject::position() const {
  if (!parent_ || parent_->isWidget) return localPosition;
  Vector3 p = parent_->position();
  return {p.x + localPosition.x, p.y + localPosition.y, p.z + localPosition.z};
}

// Inverse of position(): world x 5 under a parent at x 2 stores local x 3.
void GameObject::SetPosition(Vector3 world) {
  if (!parent_ || parent_->isWidget) {
    localPosition = world;
    return;
  }
  Vector3 p = parent_->position();
  localPosition = {world.x - p.x, world.y - p.y, world.z - p.z};
}

ScreenRect GameObject::screenRect() const {
  // A widget with no widget above it is laid out against the whole reference screen.
  ScreenRect outer{0, 0, 1920, 1080};
  if (parent_ && parent_->isWidget) outer = parent_->screenRect();
  return RectWithin(outer);
}

void GameObject::SetScale(float factor) {
  if (scale_ == factor) return;
  scale_ = factor;
  LayoutChanged();
}

void GameObject::SetRect(const RectLayout& layout) {
  if (rect_ == layout) return;
  rect_ = layout;
  LayoutChanged();
}

void GameObject::SetOffset(Vector2 offset) {
  RectLayout layout = rect_;
  layout.offset = offset;
  SetRect(layout);
}

void GameObject::SetSize(Vector2 size) {
  RectLayout layout = rect_;
  layout.size = size;
  SetRect(layout);
}

void GameObject::LayoutChanged() const {
  // A world object's place and size never reach the widgets drawn under it.
  if (isWidget && scene_) scene_->LayoutChanged();
}

ScreenRect RectLayout::Within(const ScreenRect& outer) const {
  // Anchor, pivot and offset play no part here: size (10, 20) in a 1920 x 1080 outer gives {10,
  // 20, 1900, 1040}.
  if (stretch) return {outer.x + size.x, outer.y + size.y, outer.w - 2 * size.x, outer.h - 2 * size.y};
  // With centred anchor and pivot, offset (100, 0) and size 200 x 100 on the full screen, the
  // anchor point is (1060, 540) and the corner (960, 490).
  float ax = outer.x + anchor.x * outer.w + offset.x;
  float ay = outer.y + anchor.y * outer.h + offset.y;
  return {ax - pivot.x * size.x, ay - pivot.y * size.y, size.x, size.y};
}

ScreenRect GameObject::RectWithin(const ScreenRect& outer) const {
  return rect_.Within(outer);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

// IsA lets a presenter declared for a base type also serve games derived from it.
Component* GameObject::ScreenOf(const Component& game) const {
  for (const auto& c : components_)
    if (c->Type().screenOf && game.Type().IsA(*c->Type().screenOf)) return c.get();
  return nullptr;
}

// Needs a component attached to an object in a scene; After and Every share this condition.
Scene& Component::scene() const {
  return gameObject_->scene();
}

void Component::After(float seconds, std::function<void()> step) {
  scene().AddTimer(this, seconds, 0, std::move(step));
}

void Component::Every(float firstDelay, float interval, std::function<void()> step) {
  scene().AddTimer(this, firstDelay, interval, std::move(step));
}

}  // namespace tl
