/*
 * Keeps the living object tree of a game: objects_ owns the objects in scene order, and parents,
 * children and pendingRemovals_ refer to them by plain pointer. An object is built silent with
 * CreateObject and AddComponent, then BringAlive runs its Created and Enabled hooks, StartPending
 * its Start, and UpdateAll its Update once it has started. Remove only marks and queues, and
 * FlushRemovals does the taking apart through RemoveNow. Hooks and timer steps run through Guard
 * and may change the scene they are called from, so the walks go by index or over a copied list,
 * and flags such as startCheck_ and steppingStale_ tell later steps what to look at again.
 */
#include "runtime/scene.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/object_path.h"
#include "runtime/signal.h"

namespace tl {

// The hooks run in the destructor's body, while the members still exist, so a Removed hook can
// still use the scene.
Scene::~Scene() {
  // Survivors too: their Removed hooks clear the single instances, so nothing
  // points into a scene that is gone.
  timers_.clear();
  // Gathered first, because RemoveNow erases from objects_ and would break a walk over it.
  std::vector<GameObject*> roots;
  for (const auto& object : objects_)
    if (!object->parent_) roots.push_back(object.get());
  for (GameObject* root : roots) RemoveNow(root);
  // Drops whatever a Removed hook made meanwhile, without hooks.
  objects_.clear();
}

// A parent always stands before its children in objects_ at this point, as a new object goes to
// the end. The returned pointer does not own the object.
GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
  auto object = std::make_shared<GameObject>();
  object->name = objectName;
  object->scene_ = this;
  object->parent_ = parent;
  if (parent) parent->children_.push_back(object.get());
  objects_.push_back(object);
  LayoutChanged();
  return object.get();
}

// Keeps three counts on the object that let the frame's steps pass it by cheaply: updating_
// (components with an Update), doing_ (those of them that do more than show) and unstarted_
// (components whose Start is still due). On an object not yet alive no hook runs here.
Component* Scene::AddComponent(GameObject* object, const TypeInfo& type) {
  std::shared_ptr<Component> component = type.create();
  component->gameObject_ = object;
  object->components_.push_back(component);
  LayoutChanged();
  if (component->HasOwnUpdate()) {
    steppingStale_ = true;
    ++object->updating_;
    if (!component->Type().showsOnly) ++object->doing_;
  }
  ++object->unstarted_;
  startCheck_ = true;
  // A component added to a live object (a sound source made at run time) starts its life at once.
  if (object->alive_) {
    component->addedLive_ = true;
    RunCreated(component.get());
    // Goes over the whole object, but components already enabled are skipped, so in the usual case
    // only the new one hears of it.
    if (object->activeInHierarchy()) RunEnabled(object, true);
  }
  return component.get();
}

// The flag is set before the hook, so a component reached twice, or one whose hook throws, is not
// created again.
void Scene::RunCreated(Component* c) {
  if (c->created_) return;
  c->created_ = true;
  Guard(c, "Created", [c] { c->Created(); });
}

// Works in two passes, so that an Enabled hook run by the second pass finds the whole batch
// created, whatever the order of the list.
void Scene::BringAlive(const std::vector<GameObject*>& objects) {
  startCheck_ = true;
  LayoutChanged();
  for (GameObject* object : objects) {
    // Set before the hooks: a component that Created adds to this object then takes the live path
    // in AddComponent, and RunCreated passes over it when the loop gets there.
    object->alive_ = true;
    // By index: Created may add components to its own object.
    for (size_t i = 0; i < object->components_.size() && !object->removed_; ++i)
      RunCreated(object->components_[i].get());
  }
  for (GameObject* object : objects) {
    if (object->removed_ || !object->activeInHierarchy()) continue;
    RunEnabled(object, true);
  }
}

// Checks the whole list before changing anything, so a throw leaves the scene as it was.
void Scene::Discard(const std::vector<GameObject*>& objects) {
  for (GameObject* object : objects)
    if (object->alive_) throw std::logic_error("Discard of the live object " + object->name);
  std::set<const GameObject*> dropped(objects.begin(), objects.end());
  for (GameObject* object : objects) {
    // Only a parent that stays needs its child list mended; links between dropped objects go with
    // them.
    if (object->parent_ && !dropped.count(object->parent_)) {
      auto& siblings = object->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
  }
  auto isDropped = [&](GameObject* o) { return dropped.count(o) > 0; };
  // The queue holds plain pointers, which would dangle once objects_ lets go of the objects.
  pendingRemovals_.erase(std::remove_if(pendingRemovals_.begin(), pendingRemovals_.end(), isDropped),
                         pendingRemovals_.end());
  auto holdsDropped = [&](const auto& o) { return isDropped(o.get()); };
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), holdsDropped), objects_.end());
  LayoutChanged();
  steppingStale_ = true;
}

void Scene::RunEnabled(GameObject* object, bool shown) {
  // Each hook runs once per change of state, however the change was reached.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    // A component not yet created is left alone; it is enabled after its own Created has run.
    if (c->enabled_ == shown || !c->created_) continue;
    c->enabled_ = shown;
    if (shown)
      Guard(c, "Enabled", [c] { c->Enabled(); });
    else
      Guard(c, "Disabled", [c] { c->Disabled(); });
  }
}

namespace {

// Leads from each original to its copy, so that references inside a copied tree can be turned to
// the copy.
struct CopyMap {
  std::map<const GameObject*, GameObject*> objects;
  std::map<const Component*, Component*> components;
};

// Returns whether anything changed, so the caller writes back only then. A reference that is null
// or leads outside the copied tree is not in the map and stays as it is.
bool RemapValue(Value& value, const CopyMap& map) {
  if (auto* o = std::get_if<GameObject*>(&value.data)) {
    auto it = map.objects.find(*o);
    if (it == map.objects.end()) return false;
    *o = it->second;
    return true;
  }
  if (auto* c = std::get_if<Component*>(&value.data)) {
    auto it = map.components.find(*c);
    if (it == map.components.end()) return false;
    *c = it->second;
    return true;
  }
  if (auto* list = std::get_if<ValueList>(&value.data)) {
    bool changed = false;
    // The call stands before the "or": the other way round, the first changed element would keep
    // the rest from being visited.
    for (Value& element : *list) changed = RemapValue(element, map) || changed;
    return changed;
  }
  return false;
}

// Points the references held by a copied component, or by a record within it, into the copy.
// Records are followed through their pointer and changed in place, so the field that holds them is
// not set again.
void RemapMembers(void* self, const TypeInfo& type, const CopyMap& map) {
  for (const FieldInfo& field : type.fields) {
    if (!field.set) continue;
    Value value = field.get(self);
    // A record field may be empty (a link to no record): nothing inside to point into the copy.
    if (auto* record = std::get_if<RecordRef>(&value.data)) {
      if (record->ptr) RemapMembers(record->ptr, *record->type, map);
      continue;
    }
    // The first element decides for the whole list whether it is one of records.
    if (auto* list = std::get_if<ValueList>(&value.data);
        list && !list->empty() && std::holds_alternative<RecordRef>(list->front().data)) {
      for (Value& element : *list) {
        auto& r = std::get<RecordRef>(element.data);
        if (r.ptr) RemapMembers(r.ptr, *r.type, map);
      }
      continue;
    }
    if (RemapValue(value, map)) field.set(self, value);
  }
  for (const EventInfo& event : type.events) {
    // Bindings to components outside the copied tree keep their target, so a copied button still
    // reaches a shared receiver.
    for (Binding& binding : event.access(self)->bindings) {
      auto it = map.components.find(binding.target.get());
      if (it != map.components.end()) binding.target = it->second;
    }
  }
}

}  // namespace

// Copies the whole tree first and remaps afterwards, since a field may name an object that is
// copied later than its holder. No hook runs until BringAlive, so Created already sees the final
// references, shown flag and position.
GameObject* Scene::Spawn(const GameObject& original, GameObject* parent,
                         std::optional<Vector3> worldPosition) {
  CopyMap map;
  std::vector<GameObject*> made;
  std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& from,
                                                                            GameObject* under) {
    GameObject* to = CreateObject(from.name, under);
    to->tag = from.tag;
    to->activeSelf_ = from.activeSelf_;
    to->localPosition = from.localPosition;
    to->scale_ = from.scale_;
    to->isWidget = from.isWidget;
    to->rect_ = from.rect_;
    map.objects[&from] = to;
    made.push_back(to);
    for (const auto& c : from.components_) {
      const TypeInfo& type = c->Type();
      Component* copy = AddComponent(to, type);
      // Fields without a setter are left as the new component made them.
      for (const FieldInfo& field : type.fields)
        if (field.set) field.set(copy, field.get(c.get()));
      for (const EventInfo& event : type.events)
        event.access(copy)->bindings = event.access(c.get())->bindings;
      map.components[c.get()] = copy;
    }
    for (const GameObject* child : from.children_) copyTree(*child, to);
    return to;
  };
  GameObject* root = copyTree(original, parent);
  for (GameObject* object : made)
    for (const auto& c : object->components_) RemapMembers(c.get(), c->Type(), map);
  // The template itself is usually hidden; the copy is shown.
  root->activeSelf_ = true;
  if (worldPosition) root->SetPosition(*worldPosition);
  BringAlive(made);
  return root;
}

// The marks take effect at once, so searches and the frame's steps skip the subtree, while the
// objects themselves stay until FlushRemovals. Only the top object is queued, and null or an
// object already marked is ignored.
void Scene::Remove(GameObject* object) {
  if (!object || object->removed_) return;
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->removed_ = true;
    for (GameObject* child : o->children_) mark(child);
  };
  mark(object);
  pendingRemovals_.push_back(object);
  LayoutChanged();
}

void Scene::MarkPersistent(GameObject* object) {
  while (object->parent_) object = object->parent_;
  // The mark goes on the root, because ClearForSceneChange looks at roots only and keeps or
  // removes whole trees.
  object->persistent_ = true;
}

// Order matters: the children go, then Disabled runs if the object was shown, then Removed, and
// only then is it unlinked and released. The child list is copied because each child erases itself
// from it.
void Scene::RemoveNow(GameObject* object) {
  // Children first, so a parent's hooks never see half-removed descendants.
  std::vector<GameObject*> children = object->children_;
  for (GameObject* child : children) RemoveNow(child);
  object->removed_ = true;
  LayoutChanged();
  steppingStale_ = true;
  if (object->alive_) {
    bool shown = object->activeInHierarchy();
    if (shown) RunEnabled(object, false);
    for (const auto& c : object->components_) {
      Component* comp = c.get();
      Guard(comp, "Removed", [comp] { comp->Removed(); });
    }
  }
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  }
  // Looked up after the hooks, as they may have changed objects_. Erasing drops the scene's
  // ownership; a walk that holds its own pointer keeps the object until it moves on.
  auto it =
      std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
  if (it != objects_.end()) objects_.erase(it);
}

void Scene::FlushRemovals() {
  // Runs until the queue is empty, since a Removed hook may queue further objects. The swap keeps
  // such additions out of the batch being walked.
  while (!pendingRemovals_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingRemovals_);
    for (GameObject* object : batch) {
      // A queued object may already be gone, removed along with a parent or by a scene change, so
      // the pointer is only compared here, never followed.
      bool stillThere = std::any_of(objects_.begin(), objects_.end(),
                                    [object](const auto& o) { return o.get() == object; });
      if (stillThere) RemoveNow(object);
    }
  }
}

void Scene::ClearForSceneChange() {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_)
    if (!object->parent_ && !object->persistent_) roots.push_back(object.get());
  for (GameObject* root : roots) RemoveNow(root);
  // Takes the objects already queued inside surviving trees, and clears pointers to those just
  // removed.
  FlushRemovals();
}

// Gives the first match in scene order, hidden objects included, or null.
GameObject* Scene::Find(const std::string& objectName) const {
  for (const auto& object : objects_)
    if (!object->removed_ && object->name == objectName) return object.get();
  return nullptr;
}

// A name without a slash is searched at any depth; a path must begin at a root. When several roots
// share the first name, each is tried until one leads to the end of the path.
GameObject* Scene::FindPath(const std::string& path) const {
  if (path.find('/') == std::string::npos) return Find(path);
  const std::vector<std::string> names = SplitPath(path);
  for (const auto& object : objects_) {
    if (object->removed_ || object->parent_ || object->name != names[0]) continue;
    if (GameObject* found = WalkPath(object.get(), names)) return found;
  }
  return nullptr;
}

// Unlike Find, passes over hidden objects.
GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& object : objects_)
    if (!object->removed_ && object->tag == tag && object->activeInHierarchy()) return object.get();
  return nullptr;
}

std::vector<Component*> Scene::FindAll(const TypeInfo& type, bool includeHidden) const {
  std::vector<Component*> found;
  for (const auto& object : objects_) {
    if (object->removed_ || !object->alive_) continue;
    if (!includeHidden && !object->activeInHierarchy()) continue;
    for (const auto& c : object->components_)
      if (c->Type().IsA(type)) found.push_back(c.get());
  }
  return found;
}

// Hidden objects are skipped with their unstarted_ count intact, so they can still start once
// shown.
void Scene::StartPending() {
  if (!startCheck_) return;
  // Cleared first: a Start hook that shows or adds something asks for the next frame's look.
  startCheck_ = false;
  // Copies spawned during this step start at their own first frame.
  size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    if (objects_[i]->unstarted_ == 0) continue;
    // Holding the object keeps it, and its components, in being if a Start hook removes it at
    // once.
    std::shared_ptr<GameObject> object = objects_[i];
    if (object->removed_ || !object->alive_ || !object->activeInHierarchy()) continue;
    for (size_t k = 0; k < object->components_.size(); ++k) {
      Component* c = object->components_[k].get();
      if (c->started_) continue;
      // Set before the hook, so a Start that throws is logged and not tried again each frame.
      c->started_ = true;
      --object->unstarted_;
      Guard(c, "Start", [c] { c->Start(); });
    }
  }
}

// Components that have not started are passed over, so Start comes before the first Update. On a
// side copy an object with updating_ 2 and doing_ 0 is skipped whole; with doing_ 1 it is visited
// and the component check below leaves out the one that only shows.
void Scene::UpdateAll() {
  // Nobody sees a copy of the game run on the side: what only shows the game waits.
  const bool unseen = engine_.isSideCopy();
  // Most objects are widgets with nothing to run: only those with a step are listed.
  if (steppingStale_) {
    stepping_.clear();
    for (const auto& object : objects_)
      if (object->updating_ > 0) stepping_.push_back(object);
    steppingStale_ = false;
  }
  // The list stays as it is during the walk: objects made by a step wait for the next frame.
  for (const std::weak_ptr<GameObject>& listed : stepping_) {
    std::shared_ptr<GameObject> object = listed.lock();
    // A copy passes the objects whose steps only show the game as well.
    if (!object || object->removed_ || (unseen && object->doing_ == 0)) continue;
    if (!object->activeInHierarchy()) continue;
    for (size_t k = 0; k < object->components_.size(); ++k) {
      Component* c = object->components_[k].get();
      if (!c->started_ || !c->HasOwnUpdate() || (unseen && c->Type().showsOnly)) continue;
      Guard(c, "Update", [c] { c->Update(); });
    }
  }
}

void Scene::ScreenChanged() {
  LayoutChanged();
  // Rare (a setting, a restore), so a walk over every object is cheap enough.
  size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    std::shared_ptr<GameObject> object = objects_[i];
    if (object->removed_ || !object->alive_) continue;
    for (size_t k = 0; k < object->components_.size(); ++k) {
      Component* c = object->components_[k].get();
      if (c->created_) Guard(c, "ScreenChanged", [c] { c->ScreenChanged(); });
    }
  }
}

// The owner is held weakly, so a waiting timer never keeps a removed component in being.
void Scene::AddTimer(Component* owner, float delay, float interval, std::function<void()> step) {
  timers_.push_back({owner->weak_from_this(), delay, interval, std::move(step)});
}

std::vector<Scene::TimerState> Scene::Timers() const {
  std::vector<TimerState> states;
  for (const Timer& timer : timers_) {
    auto owner = timer.owner.lock();
    if (owner && timer.step) states.push_back({owner.get(), timer.remaining, timer.interval});
  }
  return states;
}

// Matches by owner and exact interval, each timer taken once. If an owner asked twice for interval
// 2 and the save has 0.5 and 1.5 left, its first timer gets 0.5 and its second 1.5. The result
// follows the saved order, and timers no saved entry took are dropped.
std::vector<Scene::TimerState> Scene::RestoreTimers(const std::vector<TimerState>& saved) {
  std::vector<Timer> kept;
  std::vector<bool> taken(timers_.size(), false);
  std::vector<TimerState> missing;
  for (const TimerState& state : saved) {
    bool found = false;
    // The n-th saved timer of an owner is the n-th it asked for again.
    for (size_t i = 0; i < timers_.size() && !found; ++i) {
      if (taken[i] || timers_[i].owner.lock().get() != state.owner || timers_[i].interval != state.interval)
        continue;
      taken[i] = found = true;
      kept.push_back(timers_[i]);
      kept.back().remaining = state.remaining;
    }
    if (!found) missing.push_back(state);
  }
  timers_ = std::move(kept);
  return missing;
}

// Only roots are looked up in `keep`; a subtree stays or goes with its root.
void Scene::RemoveAllBut(const std::vector<GameObject*>& keep) {
  std::unordered_set<const GameObject*> kept(keep.begin(), keep.end());
  std::vector<GameObject*> roots;
  for (const auto& object : objects_)
    if (!object->parent_ && !kept.count(object.get())) roots.push_back(object.get());
  for (GameObject* root : roots) RemoveNow(root);
  FlushRemovals();
}

// Objects_ is replaced only at the end, so a throw leaves the old order whole.
void Scene::Arrange(const std::vector<GameObject*>& order) {
  std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> owned;
  owned.reserve(objects_.size());
  for (auto& object : objects_) owned[object.get()] = object;
  if (owned.size() != order.size()) throw std::logic_error("Arrange needs every object once");
  std::vector<std::shared_ptr<GameObject>> arranged;
  arranged.reserve(order.size());
  for (GameObject* object : order) {
    auto it = owned.find(object);
    // An object named twice finds its pointer already moved out: with A and B in the scene, the
    // order A, A passes the size check and throws here.
    if (it == owned.end() || !it->second) throw std::logic_error("Arrange needs every object once");
    arranged.push_back(std::move(it->second));
  }
  objects_ = std::move(arranged);
  LayoutChanged();
  // Update runs in scene order, so the list of stepping objects must be made again.
  steppingStale_ = true;
}

// Does not ask whether the object is shown. Lowering unstarted_ keeps the count right, so
// StartPending does not run the hook a second time.
void Scene::StartNow(Component* c) {
  if (c->started_ || !c->gameObject_ || !c->gameObject_->alive_) return;
  c->started_ = true;
  --c->gameObject_->unstarted_;
  Guard(c, "Start", [c] { c->Start(); });
}

// Refuses a class with its own Start, whose hook would otherwise run twice. For the others it
// holds back Update until StartPending marks them started again, which needs both the count and
// startCheck_.
void Scene::Unstart(Component* c) {
  if (!c->started_ || c->HasOwnStart() || !c->gameObject_) return;
  c->started_ = false;
  ++c->gameObject_->unstarted_;
  startCheck_ = true;
}

// Timers added by a step lie beyond the count and first lose time at the next call. Finished ones
// are only emptied during the walk, so the indexes hold, and are erased at the end.
void Scene::AdvanceTimers(float dt) {
  // By index: a step may add timers, which can move the list.
  size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Component> owner = timers_[i].owner.lock();
    if (!owner || owner->gameObject()->removed()) {
      timers_[i].step = nullptr;
      continue;
    }
    timers_[i].remaining -= dt;
    // A long frame catches up: with 0.2 left, an interval of 0.5 and a dt of 1.3, remaining goes
    // to -1.1 and the step runs three times, leaving 0.4.
    while (timers_[i].step && timers_[i].remaining <= 0) {
      // Copied, because the step may add a timer and move the list while it is running.
      std::function<void()> step = timers_[i].step;
      bool repeats = timers_[i].interval > 0;
      // Repeating timers add their interval so they never drift.
      if (repeats)
        timers_[i].remaining += timers_[i].interval;
      else
        timers_[i].step = nullptr;
      Guard(owner.get(), "timer", step);
      if (!repeats) break;
    }
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.step; }),
                timers_.end());
}

// Catches std::exception and what derives from it; anything else thrown passes on to the caller.
// The flags and times set before the call stay as they are.
void Scene::Guard(Component* component, const char* stepName, const std::function<void()>& step) const {
  try {
    step();
  } catch (const std::exception& e) {
    std::string objectName = component && component->gameObject() ? component->gameObject()->name : "?";
    std::string typeName = component ? component->Type().name : "?";
    Log::Error(objectName + ":" + typeName + " " + stepName + ": " + e.what());
  }
}

}  // namespace tl
