#pragma once
// Sliders and scroll bars: a value from 0 to 1 dragged along a track.
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/signal.h"

namespace tl {

class Image;

/// A value from 0 to 1 set by dragging along the widget. Setting the value
/// from code fires `onValueChanged` too, when the value changes.
class Slider : public Component {
  TL_COMPONENT(Slider)

 public:
  float value() const { return value_; }
  void SetValue(float value);
  bool interactable = true;
  bool vertical = false;
  Ref<Image> image;  // the handle's picture; a child widget placed along the track by the value
  Ref<Image> fill;   // optional bar that fills up to the value
  Signal onValueChanged;
  Signal onDragBegan;  // the pointer went down on it (before the value jumps to the finger)
  Signal onDragEnded;  // the pointer that dragged it was released
  /// True from the press that grabbed it until the release.
  bool dragging() const { return dragging_; }
  void BeginDrag();
  void EndDrag();
  /// The pointer is at this screen point while dragging (input system).
  void DragTo(Vector2 screenPoint);
  void Created() override { PlaceParts(); }

 private:
  void PlaceParts();

 protected:
  float value_ = 0;
  bool dragging_ = false;
};

/// The same control drawn as a scroll bar; Stability's recruitment bars are these.
class Scrollbar : public Slider {
  TL_COMPONENT_BUILT_ON(Scrollbar, "Scrollbar", Slider)
};

}  // namespace tl
