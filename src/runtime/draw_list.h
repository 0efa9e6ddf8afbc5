#pragma once
// One frame as the player sees it, in back-to-front order and in reference
// pixels of the 1920 x 1080 screen. The runtime builds it; a back end only
// rasterises it, so headless runs and screenshots see the same frame.

#include <string>
#include <vector>

#include "runtime/game_object.h"
#include "runtime/value.h"
#include "runtime/widgets/label.h"

namespace tl {

class Scene;

enum class DrawKind {
  Picture,  // `picture` stretched over `dest`, tinted by `color`
  Rect,     // `dest` filled with `color`
  Text,     // `text` in `dest` (wrapped to its width when it has one; centred on its corner otherwise)
  Line,     // from (dest.x, dest.y) to `end`, `lineWidth` pixels wide
};

struct DrawCommand {
  DrawKind kind = DrawKind::Rect;
  ScreenRect dest;
  Sprite picture;
  Color color;                  // opacity already multiplied by every enclosing canvas group
  float border = 0;             // 9-slice border in picture pixels, kept unstretched (0 = none)
  float sourceWidth = 1;        // share of the picture's width shown, from the left (partly filled bars)
  bool preserveAspect = false;  // fit the picture inside `dest` without distorting it
  std::string text;
  float fontSize = 36;  // pixels
  TextAlign align = TextAlign::Center;
  bool bold = false;
  Vector2 end;          // Line
  float lineWidth = 1;  // Line, pixels
};

struct DrawList {
  std::vector<DrawCommand> commands;
  Color clear{0, 0, 0, 1};  // the live camera's background, black without one
};

/// The world through the live camera (pictures by order, particles, trails,
/// world labels), then the widgets back to front. Hidden and fully faded
/// things are left out.
DrawList BuildDrawList(const Scene& scene);

}  // namespace tl
