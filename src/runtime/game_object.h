#pragma once
// A scene object: name, tag, shown flag, place in the hierarchy, a position
// (world objects) or an anchored rectangle (widgets), and its components.

#include <memory>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"

namespace tl {

class Scene;

/// A rectangle on the 1920 x 1080 reference screen, origin top left, y down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vector2 Center() const { return {x + w / 2, y + h / 2}; }
};

/// Where a widget sits inside its parent's rectangle.
struct RectLayout {
  Vector2 anchor{0.5f, 0.5f};  // point of the parent rectangle, 0..1 from its top left
  Vector2 pivot{0.5f, 0.5f};   // point of this rectangle that lands on the anchor
  Vector2 offset;              // pixels from the anchor, y down
  Vector2 size{100, 100};      // pixels; with stretch, the margin taken off each side
  bool stretch = false;        // fill the parent rectangle, less `size` on every side
  bool operator==(const RectLayout&) const = default;
  /// Where this layout puts a widget inside `outer`, its parent's screen rectangle.
  ScreenRect Within(const ScreenRect& outer) const;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  TL_TYPE(GameObject)

 public:
  std::string name;
  std::string tag;

  /// The object's own shown flag. Showing or hiding runs the components'
  /// Enabled/Disabled hooks for every object whose effective state changes.
  bool active() const { return activeSelf_; }
  void SetActive(bool shown);
  /// Shown, with every ancestor shown too.
  bool activeInHierarchy() const;

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// The first descendant (depth first, children in order) with that name.
  GameObject* FindChild(const std::string& childName) const;

  /// World position; for a widget, the world point under its centre is not
  /// meaningful and this is its local offset.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 localPosition;
  /// Drawing size factor of the object and its descendants (animations pulse it).
  float scale() const { return scale_; }
  void SetScale(float factor);
  /// The same as an animation's beat sets it: drawn and hit at that size, but
  /// no change of the layout (Scene::layoutGeneration), so what looks for a
  /// free place on the screen (a banner) does not look again at every beat.
  void Pulse(float factor) { scale_ = factor; }

  bool isWidget = false;  // placed on the screen by `rect`, not in the world
  const RectLayout& rect() const { return rect_; }
  /// Moves or resizes the widget; the screen's layout generation moves with it.
  void SetRect(const RectLayout& layout);
  void SetOffset(Vector2 offset);
  void SetSize(Vector2 size);
  /// The widget's rectangle on the reference screen (parents' layouts applied).
  ScreenRect screenRect() const;
  /// Where its rect puts it inside `outer`, its parent's screen rectangle.
  ScreenRect RectWithin(const ScreenRect& outer) const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  /// This object's first T, else the first in its descendants (shown or not).
  template <class T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children_)
      if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;
  /// The presenter on this object that declares itself the screen of `game`, or null.
  Component* ScreenOf(const Component& game) const;

  Scene& scene() const { return *scene_; }
  bool persistent() const { return persistent_; }
  bool removed() const { return removed_; }
  bool alive() const { return alive_; }

 private:
  friend class Scene;
  void PropagateActive(bool wasShown);

  void LayoutChanged() const;

  bool activeSelf_ = true;
  float scale_ = 1;
  RectLayout rect_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool persistent_ = false;
  bool removed_ = false;
  bool alive_ = false;  // its components' Created hooks have run
  // Kept by the scene: its per-frame walk lists only the objects with a step, and a copy passes
  // those whose steps only show the game.
  int updating_ = 0;   // components with an Update of their own
  int doing_ = 0;      // of those, the ones that do more than show the game
  int unstarted_ = 0;  // components whose Start has not run
};

/// Shows or hides `object`; a reference the scene left unset is skipped.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace tl
