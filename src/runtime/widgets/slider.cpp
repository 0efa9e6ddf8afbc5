/*
 * Turns a point on a track into a value from 0 to 1 and keeps the knob and fill pictures in step
 * with it. DragTo goes through SetValue, which stores the value, places the parts and tells
 * listeners. BeginDrag and EndDrag only bracket the gesture with events; DragTo does not look at
 * their flag.
 */
#include "runtime/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/widgets/image.h"

namespace tl {

namespace {

// Scrollbar shares every member with Slider; the casts let one list serve both.
template <class T>
void DescribeSliderMembers(TypeBuilder<T>& t) {
  // A property rather than a field, so writes by name also get SetValue's clamping and event.
  t.Property("value", static_cast<float (T::*)() const>(&Slider::value),
             static_cast<void (T::*)(float)>(&Slider::SetValue))
      .Field("interactable", static_cast<bool T::*>(&Slider::interactable))
      .Field("vertical", static_cast<bool T::*>(&Slider::vertical))
      .Field("image", static_cast<Ref<Image> T::*>(&Slider::image))
      .Field("fill", static_cast<Ref<Image> T::*>(&Slider::fill))
      .Event("onValueChanged", static_cast<Signal T::*>(&Slider::onValueChanged), Traits<float>::Desc())
      .Event("onDragBegan", static_cast<Signal T::*>(&Slider::onDragBegan))
      .Event("onDragEnded", static_cast<Signal T::*>(&Slider::onDragEnded));
}

}  // namespace

void Slider::Describe(TypeBuilder<Slider>& t) {
  DescribeSliderMembers(t);
}
void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
  DescribeSliderMembers(t);
}

void Slider::BeginDrag() {
  dragging_ = true;
  onDragBegan.Fire();
}

void Slider::EndDrag() {
  // An end without a begin fires nothing; clearing the flag before the event also stops a
  // handler's repeated call.
  if (!dragging_) return;
  dragging_ = false;
  onDragEnded.Fire();
}

void Slider::SetValue(float value) {
  // A NaN would stick forever (every comparison fails); keep the old value instead.
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  // Tested after clamping, so dragging on past an end stays silent.
  if (value == value_) return;
  value_ = value;
  // Parts move before the event, so listeners find them already in place.
  PlaceParts();
  onValueChanged.Fire(value_);
}

void Slider::DragTo(Vector2 screenPoint) {
  if (!gameObject()) return;
  ScreenRect track = gameObject()->screenRect();
  // Vertical bars grow upwards, as on every phone; the screen's y runs down.
  float length = vertical ? track.h : track.w;
  // Written this way round to reject NaN along with zero and negative lengths.
  if (!(length > 0)) return;
  // On a vertical track with y 100 and height 200, a point at y 150 gives 150 / 200 = 0.75.
  float along = vertical ? (track.y + track.h - screenPoint.y) : (screenPoint.x - track.x);
  SetValue(along / length);
}

void Slider::PlaceParts() {
  if (Image* handle = image.get()) {
    GameObject* knob = handle->gameObject();
    // A handle on the slider's own object is skipped, or the whole slider would move.
    if (knob && knob != gameObject() && knob->isWidget && !knob->rect().stretch) {
      RectLayout place = knob->rect();
      place.anchor = vertical ? Vector2{0.5f, 1 - value_} : Vector2{value_, 0.5f};
      place.pivot = {0.5f, 0.5f};
      place.offset = {};
      knob->SetRect(place);
    }
  }
  if (Image* bar = fill.get()) bar->fillAmount = value_;
}

}  // namespace tl
