#pragma once
// Which leading run of a frame's commands a back end may draw from a picture
// it kept instead of drawing them again. A game frame begins with the sea, the
// land and the regions, which stay put while the camera rests; anything that
// changes them (a region's colour easing, a pan or zoom, another language, a
// resized window) changes a command, and a picture no longer matching the
// frame is not used.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/draw_list.h"

namespace tl {

class StillLayer {
 public:
  /// Fewer leading commands than this are not worth a picture of their own.
  static constexpr size_t kShortest = 4;
  /// A kept picture that a longer still run could replace is made again at most this often, so a run that
  /// grows frame by frame does not cost a new picture every frame.
  static constexpr int kRemakeAfter = 30;

  struct Plan {
    size_t kept = 0;    // the first `kept` commands come from the picture; the back end draws the rest
    bool make = false;  // the picture must be made anew of those commands first
  };

  /// What to do for `frame`, drawn `width` x `height` output pixels. A plan that makes a picture takes it as
  /// made; a back end that could not make it calls Forget.
  Plan Next(const DrawList& frame, int width, int height);
  /// Drops the picture: the next frames draw everything until a still run shows again.
  void Forget();
  /// How many commands the kept picture holds (0 without one).
  size_t keptCommands() const { return layer_.size(); }

 private:
  bool Matches(const DrawList& frame, int width, int height) const;

  std::vector<DrawCommand> layer_;  // what the kept picture shows
  Color clear_;
  int width_ = 0, height_ = 0;
  int sinceMade_ = 0;
  std::vector<uint64_t> last_;  // a fingerprint of each command of the frame before
  std::vector<uint64_t> next_;  // this frame's, while they are taken
};

/// A hash of everything `command` draws (for telling whether a frame's commands stayed).
uint64_t Fingerprint(const DrawCommand& command);

}  // namespace tl
