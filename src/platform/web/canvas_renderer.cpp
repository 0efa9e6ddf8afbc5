/*
 * Turns a draw list into calls on the page's script, with all geometry already in canvas pixels.
 * Draw fits the letterbox, stores its scale and origin in members, and lets Replay hand the
 * commands back to the overrides below, which read those members; conversions therefore hold only
 * for the frame being drawn. Pictures are looked up by name, numbered on first use and loaded by
 * the browser, so a picture may be skipped for some frames until its size is known.
 */
#include "platform/web/canvas_renderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/letterbox.h"
#include "runtime/asset_names.h"
#include "runtime/files.h"
#include "runtime/log.h"

namespace tl {

namespace {

constexpr float kReferenceWidth = 1920;

// clang-format off
EM_JS(void, host_begin, (int x, int y, int w, int h, float r, float g, float b), {
  Module.host.begin(x, y, w, h, r, g, b);
});
EM_JS(void, host_end, (), { Module.host.end(); });
// UTF8ToString copies the path into a script string, so the page may go on using it after the
// caller's buffer is gone.
EM_JS(void, host_load_picture, (int id, const char* path), {
  Module.host.loadPicture(id, UTF8ToString(path));
});
EM_JS(int, host_picture_width, (int id), { return Module.host.pictureWidth(id); });
EM_JS(int, host_picture_height, (int id), { return Module.host.pictureHeight(id); });
EM_JS(void, host_image, (int id, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                         float r, float g, float b, float a), {
  Module.host.image(id, sx, sy, sw, sh, dx, dy, dw, dh, r, g, b, a);
});
EM_JS(void, host_rect, (float x, float y, float w, float h, float r, float g, float b, float a), {
  Module.host.rect(x, y, w, h, r, g, b, a);
});
EM_JS(void, host_text, (const char* text, float x, float y, float w, float h, float size, float least, int bold,
                        int align, float r, float g, float b, float a, int singleLine), {
  Module.host.text(UTF8ToString(text), x, y, w, h, size, least, bold !== 0, align, r, g, b, a, singleLine !== 0);
});
EM_JS(void, host_line, (float x0, float y0, float x1, float y1, float width, float r, float g, float b,
                        float a), {
  Module.host.line(x0, y0, x1, y1, width, r, g, b, a);
});
// `points` is a byte address, and shifting it by 2 gives an index into the float heap. `count` is
// in points, so 3 points span 6 floats. subarray makes a view, not a copy: it shows the renderer's
// reused buffer, which the next shape overwrites.
EM_JS(void, host_polygon, (const float* points, int count, float r, float g, float b, float a, float width,
                           float outlineR, float outlineG, float outlineB, float outlineA), {
  Module.host.polygon(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count), r, g, b, a, width,
                      outlineR, outlineG, outlineB, outlineA);
});
// clang-format on

int AlignNumber(TextAlign align) {
  // The page receives plain numbers, so 0, 1 and 2 must keep their meaning on both sides; any
  // alignment other than left or right becomes 1.
  switch (align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Right:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

// The origin shifts the position only, while sizes are just scaled. With scale 0.5 and origin (0,
// 60), a 400 x 300 rectangle at (100, 200) becomes 200 x 150 at (50, 160).
CanvasRenderer::Box CanvasRenderer::ToCanvas(const ScreenRect& r) const {
  return {originX_ + r.x * scale_, originY_ + r.y * scale_, r.w * scale_, r.h * scale_};
}

void CanvasRenderer::Draw(const DrawList& frame, int canvasWidth, int canvasHeight) {
  Letterbox view = Letterbox::Fit(canvasWidth, canvasHeight);
  // One factor serves both axes: a view 960 pixels wide gives 0.5. It must be set along with the
  // origin before Replay, because every override converts with them.
  scale_ = view.w / kReferenceWidth;
  originX_ = static_cast<float>(view.x);
  originY_ = static_cast<float>(view.y);
  host_begin(view.x, view.y, view.w, view.h, frame.clear.r, frame.clear.g, frame.clear.b);
  Replay(frame, *this);
  host_end();
}

// Numbers count up from 0 and are used up only by names with a file. A name with none is stored as
// -1, and later calls answer from the map without searching the assets again.
int CanvasRenderer::PictureId(const std::string& name) {
  if (auto found = pictures_.find(name); found != pictures_.end()) return found->second;
  int id = -1;
  std::string file = FindPictureFile(Files::assetsFolder(), name);
  if (!file.empty()) {
    id = nextPicture_++;
    host_load_picture(id, file.c_str());
  }
  // Kept even when missing, so the error is logged once per name.
  pictures_.emplace(name, id);
  return id;
}

void CanvasRenderer::DrawRect(const DrawCommand& command) {
  Box d = ToCanvas(command.dest);
  host_rect(d.x, d.y, d.w, d.h, command.color.r, command.color.g, command.color.b, command.color.a);
}

void CanvasRenderer::DrawPicture(const DrawCommand& command) {
  Box dest = ToCanvas(command.dest);
  int id = PictureId(command.picture.name);
  if (id < 0) {
    DrawPlaceholder(dest, command.color);
    return;
  }
  // Asked again on each draw, since the size becomes positive only when the browser has the
  // picture.
  float w = static_cast<float>(host_picture_width(id)), h = static_cast<float>(host_picture_height(id));
  if (w <= 0 || h <= 0) return;  // still loading; the page asks for a redraw once it is in
  // The share is cut from the left: 0.25 of a 400 pixel picture shows its first 100 pixels. The
  // floor of one pixel keeps the division by shownW below from being by zero.
  float share = std::clamp(command.sourceWidth, 0.0f, 1.0f);
  float shownW = std::max(w * share, 1.0f);  // picture pixels of the part shown
  // The fit uses the part shown, not the whole picture. A 100 x 50 part in a 300 x 100 box gets a
  // factor of 2 and is centred as 200 x 100, with 50 pixels free on either side. Bordered pictures
  // skip this and fill their box.
  if (command.preserveAspect && command.border <= 0) {
    float fit = std::min(dest.w / shownW, dest.h / h);
    float fw = shownW * fit, fh = h * fit;
    dest = {dest.x + (dest.w - fw) / 2, dest.y + (dest.h - fh) / 2, fw, fh};
  }
  const Color& c = command.color;
  if (command.border > 0) {
    NineSlice(id, w, h, shownW, dest, command.border, c);
    return;
  }
  host_image(id, 0, 0, shownW, h, dest.x, dest.y, dest.w, dest.h, c.r, c.g, c.b, c.a);
}

void CanvasRenderer::NineSlice(int id, float pictureW, float pictureH, float shownW, const Box& dest,
                               float border, const Color& tint) {
  // Border in picture pixels, at most half the picture; on screen a picture
  // pixel is a reference pixel, shrunk together if the rectangle is too small.
  float b = std::clamp(std::round(border), 0.0f, std::floor(std::min(pictureW, pictureH) / 2));
  float db = b * scale_;
  // Both borders must fit side by side. With db 20 and a box 30 wide the factor is 30 / 40 = 0.75,
  // so each border becomes 15; the same factor applies vertically, which keeps corners in
  // proportion.
  float shrink = std::min({1.0f, dest.w / (2 * db), dest.h / (2 * db)});
  // Without a border, or with a box of no width or height, there is nothing to slice and the
  // picture goes out in one piece.
  if (b <= 0 || !(shrink > 0)) {
    host_image(id, 0, 0, shownW, pictureH, dest.x, dest.y, dest.w, dest.h, tint.r, tint.g, tint.b, tint.a);
    return;
  }
  db *= shrink;
  // The right border is taken from the end of the part shown, not of the full picture: 48 pixels
  // shown with a border of 12 are cut at 0, 12, 36 and 48.
  float sx[4] = {0, b, shownW - b, shownW};
  float sy[4] = {0, b, pictureH - b, pictureH};
  // Edges on whole pixels, so pieces meet without seams and the borders stay sharp.
  float dx[4] = {std::round(dest.x), std::round(dest.x + db), std::round(dest.x + dest.w - db),
                 std::round(dest.x + dest.w)};
  float dy[4] = {std::round(dest.y), std::round(dest.y + db), std::round(dest.y + dest.h - db),
                 std::round(dest.y + dest.h)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      float sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
      float dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
      // The middle can vanish: a box 30 wide with borders of 15 has cuts at 0, 15, 15 and 30, so
      // its middle column has no width and is left out.
      if (sw > 0 && sh > 0 && dw > 0 && dh > 0)
        host_image(id, sx[col], sy[row], sw, sh, dx[col], dy[row], dw, dh, tint.r, tint.g, tint.b, tint.a);
    }
}

// Only the command's alpha is used, so a placeholder fades with its object while its tint is
// ignored. The cross is one canvas pixel wide at any scale.
void CanvasRenderer::DrawPlaceholder(const Box& dest, const Color& color) {
  // Loud magenta with a cross: a missing picture must be noticed, not guessed at.
  host_rect(dest.x, dest.y, dest.w, dest.h, 1, 0, 1, color.a);
  host_line(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h, 1, 0, 0, 0, color.a);
  host_line(dest.x + dest.w, dest.y, dest.x, dest.y + dest.h, 1, 0, 0, 0, color.a);
}

void CanvasRenderer::DrawText(const DrawCommand& command) {
  float size = command.fontSize * scale_;
  // Measured after scaling: a size of 3 at scale 0.25 is 0.75 pixels and is dropped.
  if (size < 1 || command.text.empty()) return;
  Box d = ToCanvas(command.dest);
  const Color& c = command.color;
  // The page fits text larger than designed to its box, down to `least`, as the desktop does.
  host_text(command.text.c_str(), d.x, d.y, d.w, d.h, size, command.leastFontSize * scale_,
            command.bold ? 1 : 0, AlignNumber(command.align), c.r, c.g, c.b, c.a, command.singleLine ? 1 : 0);
}

void CanvasRenderer::DrawLine(const DrawCommand& command) {
  // A line runs from the corner of `dest` to `end`; the width and height of `dest` play no part.
  float x0 = originX_ + command.dest.x * scale_, y0 = originY_ + command.dest.y * scale_;
  float x1 = originX_ + command.end.x * scale_, y1 = originY_ + command.end.y * scale_;
  // Keeps thin lines visible on small canvases: a width of 2 at scale 0.25 would be half a pixel
  // and is drawn as 1.
  float width = std::max(1.0f, command.lineWidth * scale_);
  const Color& c = command.color;
  host_line(x0, y0, x1, y1, width, c.r, c.g, c.b, c.a);
}

void CanvasRenderer::DrawShape(const std::vector<Vector2>& points, const DrawCommand& command) {
  // Fewer than three points enclose no area.
  if (points.size() < 3) return;
  // Clearing keeps the memory, so the buffer is reused from shape to shape. Coordinates go in as
  // x, y pairs, the layout host_polygon expects.
  points_.clear();
  for (const Vector2& p : points) {
    points_.push_back(originX_ + p.x * scale_);
    points_.push_back(originY_ + p.y * scale_);
  }
  bool outlined = command.outline.a > 0 && command.lineWidth > 0;
  // Zero stands for no outline; one that exists is at least a pixel wide.
  float width = outlined ? std::max(1.0f, command.lineWidth * scale_) : 0;
  const Color& c = command.color;
  const Color& o = command.outline;
  host_polygon(points_.data(), static_cast<int>(points.size()), c.r, c.g, c.b, c.a, width, o.r, o.g, o.b,
               o.a);
}

}  // namespace tl
