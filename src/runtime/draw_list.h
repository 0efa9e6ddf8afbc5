#pragma once
// One frame as the player sees it, in back-to-front order and in reference
// pixels of the 1920 x 1080 screen. The runtime builds it; a back end only
// rasterises it, so headless runs and screenshots see the same frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/game_object.h"
#include "runtime/value.h"
#include "runtime/widgets/label.h"

namespace tl {

class Scene;

enum class DrawKind {
  Picture,      // `picture` stretched over `dest`, tinted by `color`
  Rect,         // `dest` filled with `color`
  Text,         // `text` in `dest` (wrapped to its width when it has one; centred on its corner otherwise)
  Line,         // from (dest.x, dest.y) to `end`, `lineWidth` pixels wide
  Polygon,      // `points` filled with `color`, outlined `lineWidth` wide in `outline` when that is seen
  RoundedRect,  // `dest` with corners of `radius`, filled and outlined like a polygon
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
  /// Text: when above 0 and below `fontSize`, the size `fontSize` may fall
  /// back to (not below) so the text stays inside `dest`; 0 draws at `fontSize`.
  float leastFontSize = 0;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool singleLine = false;      // Text: never wrapped; shrunk to fit the width instead
  Vector2 end;                  // Line
  float lineWidth = 1;          // Line, Polygon and RoundedRect outlines, pixels
  std::vector<Vector2> points;  // Polygon, in order around its edge
  Color outline{0, 0, 0, 0};
  // Polygon and RoundedRect; fully clear draws no outline
  float radius = 0;  // RoundedRect corners, pixels
};

/// A straight line from `from` to `to`, `width` reference pixels wide.
DrawCommand LineCommand(Vector2 from, Vector2 to, Color color, float width);

struct DrawList {
  std::vector<DrawCommand> commands;
  Color clear{0, 0, 0, 1};  // the live camera's background, black without one
};

/// Whether two commands draw the same thing in the same place.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);

/// Whether two frames draw the same picture: a loop that sees an unchanged
/// frame while the game is paused may skip drawing it and wait for input.
bool SameFrame(const DrawList& a, const DrawList& b);

// Shape helpers every back end uses the same way, so they all fill alike.

/// Triangles covering a simple polygon (convex or not, either winding), as
/// index triples into `points`; empty for fewer than three points.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

/// The edge of a rounded rectangle, clockwise on screen; the radius is kept
/// to half the shorter side.
std::vector<Vector2> RoundedRectOutline(const ScreenRect& rect, float radius);

/// What a back end draws a frame's commands with. Rounded rectangles reach
/// it as shapes, already turned into their outline.
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual void DrawPicture(const DrawCommand& command) = 0;
  virtual void DrawRect(const DrawCommand& command) = 0;
  virtual void DrawText(const DrawCommand& command) = 0;
  virtual void DrawLine(const DrawCommand& command) = 0;
  /// A filled and outlined outline in reference pixels (polygons, rounded rectangles).
  virtual void DrawShape(const std::vector<Vector2>& points, const DrawCommand& command) = 0;
};

/// Hands the commands of `frame` from `from` up to (not including) `to`, back to front, to `target`.
void Replay(const DrawList& frame, DrawTarget& target, size_t from = 0, size_t to = SIZE_MAX);

/// A text command as the widgets make it (see DrawKind::Text).
DrawCommand TextCommand(const std::string& text, ScreenRect dest, Color color, float size, TextAlign align,
                        bool bold = false);

/// The world through the live camera (pictures by order, particles, trails,
/// world labels), then the widgets back to front. Hidden and fully faded
/// things are left out. Controls show their hovered and pressed looks from
/// the scene's pointer input.
DrawList BuildDrawList(const Scene& scene);
/// Adds the widgets of `scene` at or below `root` to `out`, drawn over what
/// it holds (a panel of one scene shown over another scene's picture).
void AddWidgetsUnder(const Scene& scene, const GameObject& root, DrawList& out);

}  // namespace tl
