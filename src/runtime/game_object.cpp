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
  std::vector<std::pair<GameObject*, bool>> before;
  CollectShownStates(this, before);
  activeSelf_ = shown;
  if (shown && scene_) scene_->startCheck_ = true;
  for (auto& [object, wasShown] : before) {
    bool nowShown = object->activeInHierarchy();
    if (object->alive_ && !object->removed_ && nowShown != wasShown) scene_->RunEnabled(object, nowShown);
  }
}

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

void GameObject::SetPosition(Vector3 world) {
  if (!parent_ || parent_->isWidget) {
    localPosition = world;
    return;
  }
  Vector3 p = parent_->position();
  localPosition = {world.x - p.x, world.y - p.y, world.z - p.z};
}

ScreenRect GameObject::screenRect() const {
  ScreenRect outer{0, 0, 1920, 1080};
  if (parent_ && parent_->isWidget) outer = parent_->screenRect();
  return RectWithin(outer);
}

ScreenRect GameObject::RectWithin(const ScreenRect& outer) const {
  if (rect.stretch)
    return {outer.x + rect.size.x, outer.y + rect.size.y, outer.w - 2 * rect.size.x,
            outer.h - 2 * rect.size.y};
  float ax = outer.x + rect.anchor.x * outer.w + rect.offset.x;
  float ay = outer.y + rect.anchor.y * outer.h + rect.offset.y;
  return {ax - rect.pivot.x * rect.size.x, ay - rect.pivot.y * rect.size.y, rect.size.x, rect.size.y};
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::ScreenOf(const Component& game) const {
  for (const auto& c : components_)
    if (c->Type().screenOf && game.Type().IsA(*c->Type().screenOf)) return c.get();
  return nullptr;
}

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
