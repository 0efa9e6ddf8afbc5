/*
 * Turns a scene into a flat list of draw commands in 1920 by 1080 screen coordinates, and plays
 * such a list back on a DrawTarget. BuildDrawList runs one Builder over the world objects and then
 * over the widgets; Replay keeps the list order, so widgets land on top. The world pass needs a
 * live camera, whose projection and scale its helpers share, while the widget pass needs none and
 * can run alone for AddWidgetsUnder. SameFrame tells whether two lists would draw the same, and
 * the geometry functions supply corner points and triangles for shapes.
 */
#include "runtime/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/particle_system.h"
#include "runtime/scene.h"
#include "runtime/trail.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/line_chart.h"
#include "runtime/widgets/outline_renderer.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "runtime/widgets/widget_tree.h"

namespace tl {

DrawCommand LineCommand(Vector2 from, Vector2 to, Color color, float width) {
  DrawCommand line;
  line.kind = DrawKind::Line;
  // A line keeps its start in the corner of dest and its far point in end; the size in dest stays
  // zero.
  line.dest = {from.x, from.y, 0, 0};
  line.end = to;
  line.color = color;
  line.lineWidth = width;
  return line;
}

namespace {

constexpr ScreenRect kScreen{0, 0, 1920, 1080};
/// Behind the text of a field whose whole entry is selected.
constexpr Color kSelectionColour{0.35f, 0.55f, 0.95f, 0.45f};

// Touching edges count as overlapping, so a rectangle of no size lying on the border still passes.
bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

/// Drawing size factor of a world object: its own scale times its ancestors'.
float WorldScale(const GameObject& object) {
  // An object of scale 2 under a parent of scale 0.5 comes out at 1.
  float scale = 1;
  for (const GameObject* o = &object; o; o = o->parent()) scale *= o->scale();
  return scale;
}

Color Faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

/// How a control under the pointer changes its colours (and those of everything on it).
enum class Look { Normal, Hovered, Pressed };

/// A widget's own colour under its enclosing groups, its disabled state and its pointer look.
Color Shaded(Color color, const WidgetState& state, Look look = Look::Normal) {
  float shade = state.shade * (look == Look::Pressed ? 0.8f : 1);
  // Hovered lightens towards white, so a white button still shows it.
  float lift = look == Look::Hovered ? 0.12f : 0;
  // The lift comes before the shade. At shade 1 a channel of 0.5 becomes 0.5 + 0.5 * 0.12 = 0.56
  // when hovered and 0.5 * 0.8 = 0.4 when pressed.
  for (float* channel : {&color.r, &color.g, &color.b}) *channel = (*channel + (1 - *channel) * lift) * shade;
  return Faded(color, state.alpha);
}

// Compares exactly, so the smallest movement makes two rectangles differ.
bool SameRect(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Holds the state of one pass over a scene. The world helpers use camera_ without a check, so they
// may only run from World after it has found one. Commands are appended to out_, so whatever the
// list already holds stays and lies underneath.
class Builder {
 public:
  Builder(const Scene& scene, DrawList& out, const GameObject* root = nullptr)
      : scene_(scene), out_(out), root_(root) {}

  // Without a live camera nothing of the world is drawn and the clear colour is left as it was.
  // The order of the calls is the layering: sprites lowest, then outlines, particles, trails and
  // labels.
  void World() {
    camera_ = Camera::Live(scene_);
    if (!camera_) return;
    out_.clear = camera_->background;
    ppu_ = camera_->PixelsPerUnit();
    Sprites();
    for (const OutlineRenderer* outline : scene_.FindAll<OutlineRenderer>()) Outline(*outline);
    for (const ParticleSystem* particles : scene_.FindAll<ParticleSystem>()) Particles(*particles);
    for (const Trail* trail : scene_.FindAll<Trail>()) TrailLines(*trail);
    for (const Label* label : scene_.FindAll<Label>())
      if (!label->gameObject()->isWidget) WorldLabel(*label);
  }

  void Widgets() {
    Input& input = scene_.engine().input();
    // While a control is pressed nothing counts as hovered, so passing over other controls during
    // the press does not light them up.
    const GameObject* pressed = input.pressedControl();
    const GameObject* hovered = pressed ? nullptr : input.hoveredControl();
    // Check marks of toggles that are off stay hidden.
    std::unordered_set<const Image*> hidden;
    // Collected before the walk, because the walk meets each image by itself and cannot tell there
    // which toggle uses it as its mark.
    for (const Toggle* toggle : scene_.FindAll<Toggle>())
      if (!toggle->isOn() && toggle->graphic) hidden.insert(toggle->graphic.get());
    WalkWidgets(scene_, [&](GameObject& widget, const WidgetState& state) {
      if (state.alpha <= 0 || !Overlaps(state.rect, kScreen) || !Under(widget)) return;
      Look look = Look::Normal;
      // A widget takes the look of the control it sits on, so a button's label changes along with
      // the button. At most one of the two pointers is set here, so the climb needs no stop at a
      // match.
      if (pressed || hovered)
        for (const GameObject* o = &widget; o && o->isWidget; o = o->parent())
          if (o == pressed || o == hovered) look = o == pressed ? Look::Pressed : Look::Hovered;
      // Components are drawn in the order the object holds them, so an image listed before a label
      // lies behind it.
      for (const auto& c : widget.components()) {
        if (auto* image = ComponentAs<const Image>(c.get())) {
          if (!hidden.count(image)) WidgetImage(*image, state, look);
        } else if (auto* label = ComponentAs<const Label>(c.get())) {
          LabelText(*label, Shaded(label->color, state, look), state);
        } else if (auto* chart = ComponentAs<const LineChart>(c.get())) {
          const TextSizing& sizing = scene_.engine().textSizing();
          chart->Draw(state.rect, state.alpha, state.scale, sizing.Wanted(chart->fontSize * state.scale),
                      out_.commands, sizing.least);
        } else if (auto* field = ComponentAs<const TextField>(c.get())) {
          FieldText(*field, state);
        }
      }
    });
  }

 private:
  // The climb starts at the widget itself, so root_ is drawn along with everything below it.
  bool Under(const GameObject& widget) const {
    if (!root_) return true;
    for (const GameObject* o = &widget; o; o = o->parent())
      if (o == root_) return true;
    return false;
  }

  void Sprites() {
    std::vector<SpriteRenderer*> sprites = scene_.FindAll<SpriteRenderer>();
    // Scene order breaks ties, so equal orders never flicker.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->order < b->order; });
    for (const SpriteRenderer* sprite : sprites) {
      const GameObject& object = *sprite->gameObject();
      if (object.isWidget) continue;
      float scale = WorldScale(object);
      Picture(sprite->sprite, sprite->color, object.position(), sprite->width * scale,
              sprite->height * scale);
    }
  }

  void Outline(const OutlineRenderer& outline) {
    if (outline.points.size() < 3) return;
    const GameObject& object = *outline.gameObject();
    Vector3 origin = object.position();
    float scale = WorldScale(object);
    std::vector<Vector2> edge;
    for (const Vector3& p : outline.points)
      edge.push_back(camera_->WorldToScreenPoint({origin.x + p.x * scale, origin.y + p.y * scale, origin.z}));
    // Stripes go in before the border, which then covers their cut ends. Spacing is in world units
    // and is converted to pixels here, while the width is already in pixels.
    if (outline.hatchColor.a > 0 && outline.hatchSpacing > 0)
      Hatch(edge, outline.hatchSpacing * scale * ppu_, outline.hatchColor, std::max(1.0f, outline.width / 2));
    if (outline.color.a <= 0) return;
    float dash = outline.dash * scale * ppu_;
    for (size_t i = 0; i < edge.size(); ++i) {
      Vector2 a = edge[i], b = edge[(i + 1) % edge.size()];
      if (dash <= 0) {
        Segment(a, b, outline.color, outline.width);
        continue;
      }
      float length = std::hypot(b.x - a.x, b.y - a.y);
      // Dashes and gaps are equally long: an edge of 50 pixels with a dash of 20 gets pieces from
      // 0 to 20 and from 40 to 50. Every edge starts with a dash. An edge of no length skips the
      // loop, so the division by length never meets zero.
      for (float from = 0; from < length; from += 2 * dash) {
        float to = std::min(length, from + dash);
        Segment(Lerp(a, b, from / length), Lerp(a, b, to / length), outline.color, outline.width);
      }
    }
  }

  /// Stripes running down to the right at `spacing` pixels, cut to the polygon's inside.
  void Hatch(const std::vector<Vector2>& edge, float spacing, Color color, float width) {
    // Also keeps the step of the loop below well above zero; with a step of zero it would never
    // end.
    if (spacing < 2) return;
    auto across = [](Vector2 p) { return p.x - p.y; };  // constant along one stripe
    float low = across(edge.front()), high = low;
    for (Vector2 p : edge) {
      low = std::min(low, across(p));
      high = std::max(high, across(p));
    }
    // Two stripes one pixel apart differ by the square root of 2 in across, so a spacing of 10
    // pixels needs a step of about 14.1.
    const float step = spacing * std::sqrt(2.0f);
    // Stripes sit at multiples of step counted from the screen's origin, not from the polygon, so
    // neighbouring shapes with the same spacing line up. With a step of 14.1 and low at 20, the
    // first is at about 28.2.
    for (float c = std::ceil(low / step) * step; c <= high; c += step) {
      std::vector<Vector2> hits;
      for (size_t i = 0; i < edge.size(); ++i) {
        Vector2 a = edge[i], b = edge[(i + 1) % edge.size()];
        float fa = across(a) - c, fb = across(b) - c;
        // Zero counts as the positive side only, so a stripe crossing exactly at a corner is hit
        // once and a closed outline gives an even number of hits. Differing signs also mean fa -
        // fb is not zero. With fa = -3 and fb = 9 the hit lies a quarter of the way along.
        if ((fa < 0) != (fb < 0)) hits.push_back(Lerp(a, b, fa / (fa - fb)));
      }
      // Sorted along the stripe, the hits alternate between entering and leaving the polygon.
      // Taking them in pairs therefore gives only the inside pieces, also when the outline is
      // concave.
      std::sort(hits.begin(), hits.end(), [](Vector2 p, Vector2 q) { return p.x < q.x; });
      for (size_t i = 0; i + 1 < hits.size(); i += 2) Segment(hits[i], hits[i + 1], color, width);
    }
  }

  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }

  void Segment(Vector2 from, Vector2 to, Color color, float width) {
    out_.commands.push_back(LineCommand(from, to, color, width));
  }

  void Particles(const ParticleSystem& system) {
    float scale = WorldScale(*system.gameObject());
    for (const Particle& p : system.particles()) {
      // Fade out over the particle's life.
      float life = system.lifetime > 0 ? 1 - p.age / system.lifetime : 1;
      // A particle aged 1.5 with a lifetime of 2 is drawn at a quarter of the colour's alpha. The
      // clamp covers one that has outlived its time.
      Picture(system.sprite, Faded(system.color, std::clamp(life, 0.0f, 1.0f)), p.position,
              system.size * scale, system.size * scale);
    }
  }

  void TrailLines(const Trail& trail) {
    const std::vector<Vector3>& points = trail.points();
    if (points.size() < 2) return;
    // The trail's width is in world units; the floor of one pixel keeps a thin one visible when
    // the camera shows a large area.
    float width = std::max(1.0f, trail.width * ppu_);
    // Five points give four segments with shares 0.25, 0.5, 0.75 and 1, so the newest has the full
    // colour. The size test above keeps the divisor at 1 or more.
    for (size_t i = 1; i < points.size(); ++i) {
      // Oldest points first: the tail fades out.
      float share = static_cast<float>(i) / static_cast<float>(points.size() - 1);
      DrawCommand line;
      line.kind = DrawKind::Line;
      Vector2 from = camera_->WorldToScreenPoint(points[i - 1]);
      line.dest = {from.x, from.y, 0, 0};
      line.end = camera_->WorldToScreenPoint(points[i]);
      line.color = Faded(trail.color, share);
      line.lineWidth = width;
      if (line.color.a > 0) out_.commands.push_back(line);
    }
  }

  void WorldLabel(const Label& label) {
    const GameObject& object = *label.gameObject();
    Vector2 at = camera_->WorldToScreenPoint(object.position());
    // At a size of 20 the box tested below is 400 by 40 pixels, centred on the anchor.
    float size = label.fontSize * WorldScale(object);
    // Cull by a generous box around the anchor point; world labels are short.
    if (!Overlaps({at.x - size * 10, at.y - size, size * 20, size * 2}, kScreen)) return;
    // Here dest is only an anchor point with no box to fit, so the text sizing rule that LabelText
    // uses is not applied.
    Text(label.text, label.color, {at.x, at.y, 0, 0}, size, label.align, label.bold);
  }

  void Picture(const Sprite& sprite, Color color, Vector3 centre, float width, float height) {
    if (color.a <= 0 || width <= 0 || height <= 0) return;
    Vector2 at = camera_->WorldToScreenPoint(centre);
    DrawCommand command;
    // Without a sprite the same box is filled with the plain colour.
    command.kind = sprite ? DrawKind::Picture : DrawKind::Rect;
    command.picture = sprite;
    command.color = color;
    // Goes from a centre in world units to a top left corner in pixels: a width of 2 at 100 pixels
    // per unit, centred on x 960, starts at 860 and is 200 wide.
    command.dest = {at.x - width * ppu_ / 2, at.y - height * ppu_ / 2, width * ppu_, height * ppu_};
    if (Overlaps(command.dest, kScreen)) out_.commands.push_back(std::move(command));
  }

  void WidgetImage(const Image& image, const WidgetState& state, Look look) {
    DrawCommand command;
    command.kind = image.sprite ? DrawKind::Picture : DrawKind::Rect;
    command.picture = image.sprite;
    command.color = Shaded(image.color, state, look);
    command.dest = state.rect;
    command.border = image.border;
    command.preserveAspect = image.preserveAspect;
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // A fill of 0.25 makes a 200 pixel bar 50 wide. A plain picture also gets 0.25 as its source
    // width, so that it is not squeezed into the shorter box.
    if (fill < 1) {
      command.dest.w *= fill;
      // A 9-slice bar keeps its rounded ends and just gets shorter; a plain picture is cut.
      if (image.border <= 0) command.sourceWidth = fill;
    }
    // Tested after the fill is applied, so an empty bar, now of no width, is dropped here too.
    if (command.color.a <= 0 || command.dest.w <= 0 || command.dest.h <= 0) return;
    out_.commands.push_back(std::move(command));
  }

  void Text(const std::string& text, Color color, ScreenRect dest, float size, TextAlign align, bool bold) {
    if (text.empty() || color.a <= 0 || size <= 0) return;
    out_.commands.push_back(TextCommand(text, dest, color, size, align, bold));
  }

  /// A label at the size the text sizing rule wants where its box has room for it, else as large as
  /// fits, never under the rule's fallback.
  void LabelText(const Label& label, Color color, const WidgetState& state) {
    if (label.text.empty() || color.a <= 0) return;
    // The size of 0 is a placeholder that Size fills in, which is why the size is tested only
    // after that call.
    DrawCommand command = TextCommand(label.text, state.rect, color, 0, label.align, label.bold);
    Size(command, label.fontSize * state.scale);
    if (command.fontSize > 0) out_.commands.push_back(std::move(command));
  }

  /// Gives a text command the sizes the rule has for text designed at `designed` pixels.
  void Size(DrawCommand& command, float designed) const {
    const TextSizing& sizing = scene_.engine().textSizing();
    command.fontSize = sizing.Wanted(designed);
    const float fallback = sizing.Fallback(designed);
    // Set only when there is room to shrink: a wanted size of 30 with a fallback of 18 stores 18,
    // while a fallback of 30 or more stores 0.
    command.leastFontSize = fallback < command.fontSize ? fallback : 0;
  }

  /// A field's one line: a caret while typing, a highlight over a selection, the hint (fainter) when
  /// empty and idle. A long entry shrinks to fit its box rather than wrap out of it.
  void FieldText(const TextField& field, const WidgetState& state) {
    bool hint = field.text.empty() && !field.focused();
    Color color = Faded(field.color, state.alpha * (hint ? 0.5f : 1));
    bool caret = field.focused() && !field.allSelected();
    // A focused empty field shows the caret alone; an idle empty one shows its placeholder.
    std::string shown = hint ? field.placeholder : field.text + (caret ? "|" : "");
    // A little room inside the box, so the first letter does not touch its edge.
    ScreenRect inside = state.rect;
    // A font size of 20 at scale 1 gives 8 pixels on each side. The limit of a quarter leaves a
    // very narrow box at least half its width for text.
    float pad = std::min(inside.w / 4, 0.4f * field.fontSize * state.scale);
    inside.x += pad;
    inside.w -= 2 * pad;
    if (field.focused() && field.allSelected() && !field.text.empty()) {
      // The mark covers the middle of the box, from 20 to 80 percent of its height. It must be
      // appended before the text command to lie behind the letters.
      ScreenRect mark = inside;
      mark.y += inside.h * 0.2f;
      mark.h *= 0.6f;
      DrawCommand highlight;
      highlight.kind = DrawKind::Rect;
      highlight.dest = mark;
      highlight.color = Faded(kSelectionColour, state.alpha);
      out_.commands.push_back(std::move(highlight));
    }
    const float designed = field.fontSize * state.scale;
    if (shown.empty() || color.a <= 0 || designed <= 0) return;
    DrawCommand command = TextCommand(shown, inside, color, designed, TextAlign::Left, false);
    command.singleLine = true;
    Size(command, designed);
    out_.commands.push_back(std::move(command));
  }

  const Scene& scene_;
  DrawList& out_;
  const GameObject* root_;  // only widgets below it, or all
  const Camera* camera_ = nullptr;
  float ppu_ = 1;
};

}  // namespace

// Leaves leastFontSize and singleLine at their defaults; a caller that wants shrinking or a single
// line sets them afterwards.
DrawCommand TextCommand(const std::string& text, ScreenRect dest, Color color, float size, TextAlign align,
                        bool bold) {
  DrawCommand command;
  command.kind = DrawKind::Text;
  command.text = text;
  command.color = color;
  command.dest = dest;
  command.fontSize = size;
  command.align = align;
  command.bold = bold;
  return command;
}

// Returns indexes into `points`, three for each triangle. Fewer than three points give none; n
// points give n - 2 triangles, also when the fallback at the end is taken.
std::vector<int> Triangulate(const std::vector<Vector2>& points) {
  std::vector<int> triangles;
  size_t n = points.size();
  if (n < 3) return triangles;
  // The sign tells which way the path a, b, c turns, and 0 means the three lie on one line.
  auto cross = [&](int a, int b, int c) {
    const Vector2 &p = points[a], &q = points[b], &r = points[c];
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // Adds up to twice the signed area; only the sign is used, to learn which way round the outline
  // runs.
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 &p = points[i], &q = points[(i + 1) % n];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  float turn = area >= 0 ? 1.0f : -1.0f;  // the sign a convex corner has in this winding
  std::vector<int> left(n);
  for (size_t i = 0; i < n; ++i) left[i] = static_cast<int>(i);
  // Ear clipping: cut off a convex corner with no other corner inside it, until one triangle is left.
  while (left.size() > 3) {
    size_t m = left.size();
    bool cut = false;
    for (size_t i = 0; i < m && !cut; ++i) {
      int a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
      // Passes over corners that bend inwards, and flat ones, whose triangle would have no area.
      if (cross(a, b, c) * turn <= 0) continue;
      bool empty = true;
      for (int o : left) {
        if (o == a || o == b || o == c) continue;
        // A corner on the triangle's edge counts as inside, so it blocks the cut as well.
        // Multiplying by turn lets one test serve both windings.
        if (cross(a, b, o) * turn >= 0 && cross(b, c, o) * turn >= 0 && cross(c, a, o) * turn >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {a, b, c});
      // Only the tip b goes; the others keep their order, so the winding and turn stay valid for
      // the next round.
      left.erase(left.begin() + static_cast<long>(i));
      cut = true;
    }
    // A self-crossing or degenerate outline has no ear left: fan out the rest rather than loop forever.
    if (!cut) {
      for (size_t i = 1; i + 1 < left.size(); ++i)
        triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
      return triangles;
    }
  }
  if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

std::vector<Vector2> RoundedRectOutline(const ScreenRect& rect, float radius) {
  // The radius is capped at half the shorter side: a 100 by 40 box asked for 30 gets 20, which
  // makes its ends half circles.
  float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  if (r <= 0)
    return {{rect.x, rect.y},
            {rect.x + rect.w, rect.y},
            {rect.x + rect.w, rect.y + rect.h},
            {rect.x, rect.y + rect.h}};
  // Enough steps that a large corner still looks round, few for a small one.
  int steps = std::clamp(static_cast<int>(std::ceil(r / 3)), 2, 12);
  // Starts at the top right and goes clockwise on screen. The angles below advance a quarter turn
  // for each corner, so this order must match them.
  const Vector2 centres[4] = {{rect.x + rect.w - r, rect.y + r},
                              {rect.x + rect.w - r, rect.y + rect.h - r},
                              {rect.x + r, rect.y + rect.h - r},
                              {rect.x + r, rect.y + r}};
  std::vector<Vector2> points;
  points.reserve(4 * (steps + 1));
  constexpr float kQuarter = 1.5707963f;
  // A radius of 12 gives 4 steps, so 5 points for each corner and 20 in all. Both ends of each arc
  // are included, and joining one arc's end to the next arc's start makes the straight sides.
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= steps; ++i) {
      // Screen y grows downwards, so growing angles go clockwise; the top right corner starts straight up.
      float angle = -kQuarter + kQuarter * (corner + static_cast<float>(i) / steps);
      points.push_back({centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
    }
  return points;
}

void Replay(const DrawList& frame, DrawTarget& target, size_t from, size_t to) {
  // A `to` past the end means up to the end, and a `from` at or beyond it draws nothing.
  to = std::min(to, frame.commands.size());
  for (size_t i = from; i < to; ++i) {
    const DrawCommand& command = frame.commands[i];
    switch (command.kind) {
      case DrawKind::Picture:
        target.DrawPicture(command);
        break;
      case DrawKind::Rect:
        target.DrawRect(command);
        break;
      case DrawKind::Text:
        target.DrawText(command);
        break;
      case DrawKind::Line:
        target.DrawLine(command);
        break;
      case DrawKind::Polygon:
        target.DrawShape(command.points, command);
        break;
      case DrawKind::RoundedRect:
        // The corner points are worked out at replay time; the command itself carries only the box
        // and the radius.
        target.DrawShape(RoundedRectOutline(command.dest, command.radius), command);
        break;
    }
  }
}

// A field added to DrawCommand has to be compared here as well, or two frames that differ only in
// it would count as the same.
bool SameCommand(const DrawCommand& x, const DrawCommand& y) {
  return x.kind == y.kind && SameRect(x.dest, y.dest) && x.picture == y.picture && x.color == y.color &&
         x.border == y.border && x.sourceWidth == y.sourceWidth && x.preserveAspect == y.preserveAspect &&
         x.text == y.text && x.fontSize == y.fontSize && x.leastFontSize == y.leastFontSize &&
         x.align == y.align && x.bold == y.bold && x.singleLine == y.singleLine && x.end == y.end &&
         x.lineWidth == y.lineWidth && x.points == y.points && x.outline == y.outline && x.radius == y.radius;
}

bool SameFrame(const DrawList& a, const DrawList& b) {
  // Given both ends, std::equal also compares the lengths, so a frame with one command more is
  // different and nothing is read past the shorter list.
  return a.clear == b.clear &&
         std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(), SameCommand);
}

// Appends to `out` and leaves its clear colour alone, since only the world pass sets that.
void AddWidgetsUnder(const Scene& scene, const GameObject& root, DrawList& out) {
  Builder builder(scene, out, &root);
  builder.Widgets();
}

DrawList BuildDrawList(const Scene& scene) {
  DrawList list;
  Builder builder(scene, list);
  builder.World();
  builder.Widgets();
  return list;
}

}  // namespace tl
