#pragma once
// Pointer input: the state the map reads (went down this frame, held,
// position) and the delivery of taps, first to the widget hit test, then to
// the collision shapes under the live camera.

#include <memory>
#include <string>

#include "runtime/ref.h"
#include "runtime/value.h"

namespace tl {

class Engine;
class GameObject;
class TextField;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}

  // Events from the platform or the console, delivered at once.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  /// The press ends without a tap or a click (a second finger made it a pinch,
  /// the system took the touch over); a dragged slider keeps where it is.
  void PointerCancel();
  /// The mouse left the window (or a finger lifted): nothing is hovered.
  void PointerLeave() { hovering_ = false; }

  /// Called by the engine after each frame of `realSeconds`: "went down" lasts one frame.
  void EndFrame(float realSeconds) {
    wentDown_ = false;
    clock_ += realSeconds;
  }

  /// A replay's press: the pointer went down at `screen` and came up, as the
  /// recorded game's next frame saw it (no control is pressed).
  void PressedForNextFrame(Vector2 screen) {
    wentDown_ = true;
    held_ = false;
    position_ = screen;
  }

  /// A replay's held press, as the recorded game's next frame saw it: held at
  /// `screen` (gone down just before the frame if `wentDown`), on a control
  /// or on `shape` (a map object, or null).
  void HeldForNextFrame(Vector2 screen, bool wentDown, bool onControl, GameObject* shape);
  /// A replay's held press ends after its frame (the release was recorded with it).
  void LetGo();

  /// Where presses are taken: in eighths of a reference pixel, finer than any
  /// screen shows, so the record of a held press keeps them exactly and short.
  static Vector2 Snapped(Vector2 screen);

  /// What the press holds: a control, or a map object (null on bare map).
  bool pressedOnControl() const { return pressedWidget_; }
  GameObject* pressedObject() const { return pressed_.lock().get(); }

  bool pointerWentDown() const { return wentDown_; }
  bool pointerHeld() const { return held_; }
  Vector2 pointerPosition() const { return position_; }

  /// The topmost widget object that can take input at the screen point:
  /// shown, and every enclosing canvas group lets input through. Null if none.
  GameObject* HitTest(Vector2 screen, const GameObject* leaving = nullptr) const;

  /// Controls drawn smaller than `referencePixels` take presses from a square
  /// of that size around their centre, so a fingertip landing just beside a
  /// small button on a phone still presses it; 0 (the default) keeps presses
  /// to what is drawn. Where widened areas meet, the nearest control wins,
  /// and a control drawn under the point always does.
  void SetMinimumTarget(float referencePixels) { minimumTarget_ = referencePixels; }
  /// The control a press at the point would take, widened areas included; else what HitTest finds.
  GameObject* TargetAt(Vector2 screen) const;

  // What the controls look like (the draw list asks once per frame).
  /// The control a resting mouse is over; null while a button is held or
  /// after a touch, which has no hover.
  GameObject* hoveredControl() const;
  /// The control held down, while the pointer is still over it (sliding
  /// off means the release will not tap it, so it looks normal again).
  GameObject* pressedControl() const;
  /// The map object (a collision shape) held down, while the pointer is still over it.
  GameObject* heldShape() const;

  // Typing into the text field the player tapped (a keyboard back end feeds these).
  /// The shown text field taking typed text, or null.
  TextField* focusedField() const;
  void TypeText(const std::string& utf8);
  /// Removes the last letter typed.
  void EraseLast();
  /// Marks the whole entry of the field being typed in (Ctrl+A).
  void SelectAll();
  /// The player confirmed (or tapped elsewhere): the field's end-of-edit event fires.
  void EndEdit();

 private:
  GameObject* ShapeUnder(Vector2 screen) const;
  void Release(GameObject* widget);
  /// A map object tapped a moment ago at this very point, now covered by a
  /// widget that was not there then (a panel that opened mid-tapping); null otherwise.
  GameObject* ShapeOfTapStreak(Vector2 screen, GameObject* widget) const;

  Engine& engine_;
  bool wentDown_ = false;
  bool held_ = false;
  bool hovering_ = false;  // a mouse moved without a button held
  Vector2 position_;
  // The widget or shape under the press; weak, as a handler may remove it before the release.
  std::weak_ptr<GameObject> pressed_;
  bool pressedWidget_ = false;
  Ref<TextField> focused_;
  double clock_ = 0;  // real seconds of the frames run so far
  float minimumTarget_ = 0;
  // The last tap on a map object, so a panel opening over it does not take the next tap.
  std::weak_ptr<GameObject> lastShapeTap_;
  Vector2 lastShapeTapAt_;
  double lastShapeTapClock_ = 0;
};

}  // namespace tl
