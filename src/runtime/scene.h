#pragma once
// The objects that exist now: the loaded scene plus the survivors of earlier
// scenes. Runs the lifecycle hooks, searches, spawns copies and removes
// objects at the end of the frame so the object list never changes while it
// is walked.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/game_object.h"

namespace tl {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return engine_; }
  /// The name of the scene loaded last.
  const std::string& name() const { return name_; }
  void SetName(std::string sceneName) { name_ = std::move(sceneName); }

  // --- building (scene loader and spawning) ---
  /// A new object, not yet alive: its hooks run when Bring­Alive is called.
  GameObject* CreateObject(const std::string& objectName, GameObject* parent);
  Component* AddComponent(GameObject* object, const TypeInfo& type);
  template <class T>
  T* AddComponent(GameObject* object) {
    return static_cast<T*>(AddComponent(object, TypeOf<T>()));
  }
  /// Runs Created for the components of `objects` (in order), then Enabled
  /// for those that are shown. Objects removed during Created are skipped.
  void BringAlive(const std::vector<GameObject*>& objects);
  /// Drops objects that were built but never brought alive (a refused scene
  /// file), at once and without hooks. `objects` must hold whole subtrees.
  void Discard(const std::vector<GameObject*>& objects);

  /// A copy of `original` and its descendants under `parent`, alive at once;
  /// references inside the copied tree point into the copy. With a world
  /// position, the copy is placed there; otherwise it keeps its local place.
  GameObject* Spawn(const GameObject& original, GameObject* parent,
                    std::optional<Vector3> worldPosition = std::nullopt);

  /// Removes the object and its descendants at the end of the frame.
  void Remove(GameObject* object);
  /// The object (a root) survives scene changes.
  void MarkPersistent(GameObject* object);
  /// Removes every object that does not survive, at once (a scene change).
  void ClearForSceneChange();

  // --- searches ---
  GameObject* Find(const std::string& objectName) const;
  /// By path of names from a root, "Canvas/Economy/Buy".
  GameObject* FindPath(const std::string& path) const;
  GameObject* FindWithTag(const std::string& tag) const;
  /// Live components of exactly this type (or derived), in scene order.
  std::vector<Component*> FindAll(const TypeInfo& type, bool includeHidden) const;
  template <class T>
  std::vector<T*> FindAll(bool includeHidden = false) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (object->removed_ || !object->alive_) continue;
      if (!includeHidden && !object->activeInHierarchy()) continue;
      for (const auto& c : object->components_)
        if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
    }
    return found;
  }
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // --- what the screen shows ---
  /// Moves whenever a widget may be drawn elsewhere: an object made, removed,
  /// shown or hidden, reordered, given a component, or a widget moved or
  /// scaled. Code that looks over the shown widgets (where a banner may
  /// stand) looks again only when it moved.
  uint64_t layoutGeneration() const { return layoutGeneration_; }
  void LayoutChanged() { ++layoutGeneration_; }
  /// Tells every component that fits itself to the screen (its kind, size, text
  /// size) to fit again: the screen changed, or a saved moment was put back.
  void ScreenChanged();

  // --- the frame's steps (called by Engine in order) ---
  void StartPending();
  void UpdateAll();
  void AdvanceTimers(float dt);
  void FlushRemovals();

  /// Calls `step` for `component`; an exception ends that step only and is
  /// written to the developer log naming the object, component and step.
  void Guard(Component* component, const char* stepName, const std::function<void()>& step) const;

  void AddTimer(Component* owner, float delay, float interval, std::function<void()> step);

  // --- taking up a saved game (runtime/snapshot) ---
  /// A pending wait or repeat as a saved game keeps it; its step is code and
  /// comes back when the owner's Start asks for it again.
  struct TimerState {
    const Component* owner = nullptr;
    float remaining = 0;
    float interval = 0;
  };
  std::vector<TimerState> Timers() const;
  /// Gives the timers that owners asked for again their saved times and order;
  /// a timer asked for again but not saved (it had run out) is dropped. Saved
  /// ones that no owner asked for again are returned.
  std::vector<TimerState> RestoreTimers(const std::vector<TimerState>& saved);
  /// Removes at once, with their hooks, every object (survivors too) that is
  /// not in `keep`.
  void RemoveAllBut(const std::vector<GameObject*>& keep);
  /// Puts the objects in this scene order; `order` must hold every object once.
  void Arrange(const std::vector<GameObject*>& order);
  /// Runs Start of a component of a live object now, as the frame would.
  void StartNow(Component* component);
  /// Marks a started component whose class has no Start of its own as not yet
  /// started (a copy put back to a moment before it started); others stay.
  void Unstart(Component* component);

 private:
  friend class GameObject;
  void RunCreated(Component* component);
  void RunEnabled(GameObject* object, bool shown);
  void RemoveNow(GameObject* object);

  struct Timer {
    std::weak_ptr<Component> owner;
    float remaining;
    float interval;  // 0 = once
    std::function<void()> step;
  };

  Engine& engine_;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Timer> timers_;
  std::vector<GameObject*> pendingRemovals_;
  // Something may have become ready to start: a component added, an object
  // brought alive or shown. Without it the start step has nothing to do.
  bool startCheck_ = true;
  uint64_t layoutGeneration_ = 0;
  // The objects with an Update of their own, in scene order, so the frame's walk never touches the
  // many that have none; listed again once objects or their components changed.
  std::vector<std::weak_ptr<GameObject>> stepping_;
  bool steppingStale_ = true;
};

}  // namespace tl
