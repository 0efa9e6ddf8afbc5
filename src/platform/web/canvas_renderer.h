#pragma once
// Rasterises a draw list on the page's canvas through its 2D context: the
// geometry (letterbox, 9-slices, fitted pictures) is worked out here in
// canvas pixels, the page's script only draws. Pictures load in the browser,
// SVG drawings are drawn by it at their shown size.

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"

namespace tl {

class CanvasRenderer : private DrawTarget {
 public:
  /// Draws the frame on a canvas of that many pixels.
  void Draw(const DrawList& frame, int canvasWidth, int canvasHeight);

 private:
  struct Box {
    float x, y, w, h;
  };
  /// The page's number for the picture, or -1 when no file of that name exists.
  int PictureId(const std::string& name);
  Box ToCanvas(const ScreenRect& r) const;

  void DrawPicture(const DrawCommand& command) override;
  void DrawRect(const DrawCommand& command) override;
  void NineSlice(int id, float pictureW, float pictureH, float shownW, const Box& dest, float border,
                 const Color& tint);
  void DrawPlaceholder(const Box& dest, const Color& color);
  void DrawText(const DrawCommand& command) override;
  void DrawLine(const DrawCommand& command) override;
  void DrawShape(const std::vector<Vector2>& points, const DrawCommand& command) override;

  float scale_ = 1, originX_ = 0, originY_ = 0;
  std::unordered_map<std::string, int> pictures_;
  int nextPicture_ = 0;
  std::vector<float> points_;
};

}  // namespace tl
