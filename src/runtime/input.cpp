#include "runtime/input.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine.h"
#include "runtime/physics/physics.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {

namespace {

bool IsControl(const GameObject& widget) {
  return widget.GetComponent<Button>() || widget.GetComponent<Slider>() || widget.GetComponent<Toggle>() ||
         widget.GetComponent<TextField>();
}

bool TakesInput(const GameObject& widget) {
  if (IsControl(widget)) return true;
  for (const auto& c : widget.components())
    if (auto* image = ComponentAs<const Image>(c.get()); image && image->raycastTarget) return true;
  return false;
}

/// The slider the press holds, if the widget has one that may move now.
Slider* DraggableSlider(GameObject* widget) {
  if (!widget || widget->removed() || !widget->activeInHierarchy()) return nullptr;
  Slider* slider = widget->GetComponent<Slider>();
  if (!slider || !slider->interactable || !StateOf(*widget).interactable) return nullptr;
  return slider;
}

/// The control a hit belongs to: the widget itself or its nearest ancestor
/// that is one, so a tap on a button's picture or a slider's knob reaches it.
/// A hit outside every control stays itself (it only blocks).
GameObject* ControlOf(GameObject* hit) {
  for (GameObject* o = hit; o && o->isWidget; o = o->parent())
    if (IsControl(*o)) return o;
  return hit;
}

/// Whether the control would react to a tap now (a dimmed one shows no hover or press).
bool Usable(const GameObject& control) {
  for (const auto& c : control.components())
    if (IsDisabledControl(*c)) return false;
  return StateOf(control).interactable;
}

/// How long, in real seconds, and how near, in reference pixels, a tap still
/// belongs to the tapping that went before it.
constexpr double kTapStreakSeconds = 0.6;
constexpr float kTapStreakReach = 24;

}  // namespace

GameObject* Input::HitTest(Vector2 screen, const GameObject* leaving) const {
  GameObject* top = nullptr;
  // Drawn last is on top, so the last match wins.
  WalkWidgets(
      engine_.scene(),
      [&](GameObject& widget, const WidgetState& state) {
        if (state.blocksRaycasts && state.rect.Contains(screen) && TakesInput(widget)) top = &widget;
      },
      leaving);
  return top;
}

GameObject* Input::TargetAt(Vector2 screen) const {
  GameObject* top = HitTest(screen);
  GameObject* hit = ControlOf(top);
  if (minimumTarget_ <= 0 || (hit && IsControl(*hit))) return hit;
  // Over the map, the map object under the finger is what it meant.
  if (!top && ShapeUnder(screen)) return nullptr;
  GameObject* nearest = nullptr;
  float nearestDistance = 0;
  bool over = !top;  // only controls drawn over the widget at the point (all of them over bare map)
  WalkWidgets(engine_.scene(), [&](GameObject& widget, const WidgetState& state) {
    if (&widget == top) over = true;
    if (!over || &widget == top || !state.blocksRaycasts || !IsControl(widget) || !Usable(widget)) return;
    const ScreenRect& r = state.rect;
    float reachX = std::max(r.w, minimumTarget_) / 2, reachY = std::max(r.h, minimumTarget_) / 2;
    Vector2 c = r.Center();
    float dx = std::abs(screen.x - c.x), dy = std::abs(screen.y - c.y);
    if (dx > reachX || dy > reachY) return;
    // How far outside the drawn control the point lies.
    float distance = std::hypot(std::max(0.0f, dx - r.w / 2), std::max(0.0f, dy - r.h / 2));
    if (!nearest || distance < nearestDistance) {
      nearest = &widget;
      nearestDistance = distance;
    }
  });
  return nearest ? nearest : hit;
}

GameObject* Input::ShapeUnder(Vector2 screen) const {
  Scene& scene = engine_.scene();
  Camera* camera = Camera::Live(scene);
  if (!camera) return nullptr;
  return engine_.physics().ShapeAt(scene, camera->ScreenToWorldPoint(screen));
}

GameObject* Input::hoveredControl() const {
  if (!hovering_ || held_) return nullptr;
  GameObject* control = ControlOf(HitTest(position_));
  return control && IsControl(*control) && Usable(*control) ? control : nullptr;
}

GameObject* Input::pressedControl() const {
  if (!held_ || !pressedWidget_) return nullptr;
  std::shared_ptr<GameObject> pressed = pressed_.lock();
  if (!pressed || pressed->removed() || !Usable(*pressed)) return nullptr;
  if (DraggableSlider(pressed.get()))
    return pressed.get();  // a dragged slider stays held wherever the pointer is
  return TargetAt(position_) == pressed.get() ? pressed.get() : nullptr;
}

GameObject* Input::heldShape() const {
  if (!held_ || pressedWidget_) return nullptr;
  std::shared_ptr<GameObject> pressed = pressed_.lock();
  if (!pressed || pressed->removed() || ShapeUnder(position_) != pressed.get()) return nullptr;
  return pressed.get();
}

GameObject* Input::ShapeOfTapStreak(Vector2 screen, GameObject* widget) const {
  std::shared_ptr<GameObject> last = lastShapeTap_.lock();
  if (!last || last->removed() || clock_ - lastShapeTapClock_ > kTapStreakSeconds) return nullptr;
  Vector2 d{screen.x - lastShapeTapAt_.x, screen.y - lastShapeTapAt_.y};
  if (d.x * d.x + d.y * d.y > kTapStreakReach * kTapStreakReach) return nullptr;
  // The last tap reached the map at its point, so a widget there now has just appeared.
  if (ControlOf(HitTest(lastShapeTapAt_)) != widget) return nullptr;
  return ShapeUnder(screen) == last.get() ? last.get() : nullptr;
}

Vector2 Input::Snapped(Vector2 screen) {
  return {std::round(screen.x * 8) / 8, std::round(screen.y * 8) / 8};
}

void Input::HeldForNextFrame(Vector2 screen, bool wentDown, bool onControl, GameObject* shape) {
  wentDown_ = wentDown;
  held_ = true;
  hovering_ = false;
  position_ = screen;
  pressedWidget_ = onControl;
  pressed_.reset();
  if (shape) pressed_ = shape->weak_from_this();
}

void Input::LetGo() {
  held_ = false;
  pressed_.reset();
  pressedWidget_ = false;
}

void Input::PointerDown(Vector2 screen) {
  engine_.record().BeforeInput(engine_);
  screen = Snapped(screen);
  position_ = screen;
  held_ = true;
  hovering_ = false;
  wentDown_ = true;
  pressed_.reset();
  pressedWidget_ = false;
  GameObject* widget = TargetAt(screen);
  if (widget) {
    if (GameObject* shape = ShapeOfTapStreak(screen, widget)) {
      pressed_ = shape->weak_from_this();
      return;
    }
  }
  // Tapping anywhere but the field being typed in ends the edit, as on a phone.
  if (TextField* field = focusedField(); field && field->gameObject() != widget) EndEdit();
  if (widget) {
    pressed_ = widget->weak_from_this();
    pressedWidget_ = true;
    // A slider jumps to the finger, then follows it.
    if (Slider* slider = DraggableSlider(widget))
      engine_.scene().Guard(slider, "DragTo", [&] {
        slider->BeginDrag();
        slider->DragTo(screen);
      });
    return;
  }
  if (GameObject* shape = ShapeUnder(screen)) pressed_ = shape->weak_from_this();
}

void Input::PointerMove(Vector2 screen) {
  screen = Snapped(screen);
  position_ = screen;
  if (!held_) hovering_ = true;
  if (!held_ || !pressedWidget_) return;
  std::shared_ptr<GameObject> widget = pressed_.lock();
  // Only a dragged slider changes the game here; a drag on the map is the frame's, by the position.
  if (Slider* slider = DraggableSlider(widget.get())) {
    engine_.record().BeforeInput(engine_);
    engine_.scene().Guard(slider, "DragTo", [&] { slider->DragTo(screen); });
  }
}

void Input::PointerUp(Vector2 screen) {
  engine_.record().BeforeInput(engine_);
  screen = Snapped(screen);
  position_ = screen;
  bool wasHeld = held_;
  held_ = false;
  std::shared_ptr<GameObject> pressed = pressed_.lock();
  pressed_.reset();
  if (!wasHeld || !pressed || pressed->removed()) return;
  if (pressedWidget_) {
    if (Slider* slider = DraggableSlider(pressed.get())) {
      engine_.scene().Guard(slider, "DragTo", [&] {
        slider->DragTo(screen);
        slider->EndDrag();
      });
      return;
    }
    // A press that slides off the widget before the release is no tap.
    if (TargetAt(screen) == pressed.get()) Release(pressed.get());
    return;
  }
  if (ShapeUnder(screen) != pressed.get()) return;
  lastShapeTap_ = pressed;
  lastShapeTapAt_ = screen;
  lastShapeTapClock_ = clock_;
  // Copies: a handler may add components to the object or remove it.
  std::vector<std::shared_ptr<Component>> components = pressed->components();
  for (const auto& c : components) {
    Component* component = c.get();
    engine_.scene().Guard(component, "Tapped", [component] { component->Tapped(); });
  }
}

void Input::PointerCancel() {
  engine_.record().BeforeInput(engine_);
  held_ = false;
  hovering_ = false;
  std::shared_ptr<GameObject> pressed = pressed_.lock();
  pressed_.reset();
  if (!pressed || pressed->removed() || !pressedWidget_) return;
  if (Slider* slider = DraggableSlider(pressed.get()))
    engine_.scene().Guard(slider, "EndDrag", [slider] { slider->EndDrag(); });
}

void Input::Release(GameObject* widget) {
  WidgetState state = StateOf(*widget);
  if (!state.interactable) return;
  Scene& scene = engine_.scene();
  if (Button* button = widget->GetComponent<Button>())
    scene.Guard(button, "Click", [button] { button->Click(); });
  if (Toggle* toggle = widget->GetComponent<Toggle>(); toggle && toggle->interactable)
    scene.Guard(toggle, "SetIsOn", [toggle] { toggle->SetIsOn(!toggle->isOn()); });
  if (TextField* field = widget->GetComponent<TextField>(); field && field->interactable) {
    field->Focus();
    focused_ = field;
  }
}

TextField* Input::focusedField() const {
  TextField* field = focused_.get();
  if (!field || !field->focused() || field->gameObject()->removed() ||
      !field->gameObject()->activeInHierarchy())
    return nullptr;
  return field;
}

void Input::TypeText(const std::string& utf8) {
  if (TextField* field = focusedField()) field->Type(utf8);
}

void Input::EraseLast() {
  if (TextField* field = focusedField()) field->EraseLast();
}

void Input::SelectAll() {
  if (TextField* field = focusedField()) field->SelectAll();
}

void Input::EndEdit() {
  engine_.record().BeforeInput(engine_);
  TextField* field = focusedField();
  focused_ = nullptr;
  if (field) engine_.scene().Guard(field, "Submit", [field] { field->Submit(field->text); });
}

}  // namespace tl
