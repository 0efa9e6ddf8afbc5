#pragma once
// The narrow interface every back end provides: input events in, the clock,
// a draw list out, sound output. The headless back end is a full one.

#include <vector>

#include "runtime/value.h"

namespace tl {

class AudioOutput;
struct DrawList;

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type;
  Vector2 position;  // reference pixels of the 1920 x 1080 screen, origin top left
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
};

}  // namespace tl
