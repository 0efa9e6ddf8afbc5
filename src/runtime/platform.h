#pragma once
// The narrow interface every back end provides: input events in, the clock,
// a draw list out, sound output. The headless back end is a full one.

#include <string>
#include <vector>

#include "runtime/value.h"

namespace tl {

class AudioOutput;
struct DrawList;

struct PointerEvent {
  enum class Type { Down, Move, Up, Leave };  // Leave: the mouse left the window
  Type type;
  Vector2 position;  // reference pixels of the 1920 x 1080 screen, origin top left
};

/// The keys the game answers to; every other key only types into a text field.
enum class Key { Space, Digit1, Digit2, Digit3, Escape, Backquote, Enter, Backspace, Up, Down, SelectAll };

/// Where a keyboard back end sends what the player types.
class KeyboardSink {
 public:
  virtual ~KeyboardSink() = default;
  /// Whether typed letters are wanted now (a text field or the console is being typed in).
  virtual bool WantsText() const = 0;
  /// Letters typed, UTF-8, while WantsText().
  virtual void TypeText(const std::string& utf8) = 0;
  virtual void PressKey(Key key) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  /// Appends this frame's pointer events; false once the player closed the app.
  virtual bool PollEvents(std::vector<PointerEvent>& events) = 0;
  /// Seconds on a monotonic clock.
  virtual double Now() = 0;
  virtual void Present(const DrawList& frame) = 0;
  virtual AudioOutput& Audio() = 0;
  /// The drawing area in the screen's own units (window points, CSS pixels in
  /// a browser), so the app can tell a screen too small to read; the reference
  /// 1920 x 1080 where there is no screen.
  virtual Vector2 ViewSize() const { return {1920, 1080}; }
  /// True once after the app went to the background (the window lost focus or
  /// was minimised, the page was hidden) since the last call: a phone may end
  /// a backgrounded app without asking, so the game is saved then.
  virtual bool TakeWentToBackground() { return false; }
  /// Draws `frame` at the reference size and writes it to `file` as a picture.
  /// False with the reason in `error` where this back end takes no pictures.
  virtual bool SaveScreenshot(const DrawList& frame, const std::string& file, std::string& error) {
    (void)frame;
    (void)file;
    error = "this back end takes no screenshots";
    return false;
  }
};

}  // namespace tl
