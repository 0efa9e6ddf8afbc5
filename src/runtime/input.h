#pragma once
// Pointer input: the state the map reads (went down this frame, held,
// position) and the delivery of taps, first to the widget hit test, then to
// the collision shapes under the live camera.

#include "runtime/value.h"

namespace tl {

class Engine;
class GameObject;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}

  // Events from the platform or the console, delivered at once.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);

  /// Called by the engine after each frame: "went down" lasts one frame.
  void EndFrame() { wentDown_ = false; }

  bool pointerWentDown() const { return wentDown_; }
  bool pointerHeld() const { return held_; }
  Vector2 pointerPosition() const { return position_; }

  /// The topmost widget object that can take input at the screen point:
  /// shown, and every enclosing canvas group lets input through. Null if none.
  GameObject* HitTest(Vector2 screen) const;

 private:
  Engine& engine_;
  bool wentDown_ = false;
  bool held_ = false;
  Vector2 position_;
  GameObject* pressed_ = nullptr;  // the widget or shape under the press
  bool pressedWidget_ = false;
};

}  // namespace tl
