/*
 * Draws small hand-made frames at 1920x1080 and reads pixels or file bytes back, so what is
 * checked is the finished picture rather than the calls that made it. The fixture gives each
 * screenshot test an assets folder, where a picture has to be written before a frame can name it.
 * Log messages collect on the side while drawing and are taken at the end of a test to prove what
 * was reported. The letterbox test at the end draws nothing and checks arithmetic alone.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/sdl_test.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/log.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

/// An assets folder of its own, so the pictures it draws are exactly the test's.
class ScreenshotTest : public test::SdlTest {
 protected:
  // The base set-up runs first because the paths below are built on folder, which this class
  // doesn't declare itself.
  void SetUp() override {
    SdlTest::SetUp();
    fs::create_directories(folder / "sprites");
    fs::create_directories(folder / "fonts");
    // The game's fonts when present; otherwise the renderer falls back on the system's copy.
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      fs::path ours = fs::path(TENLANDS_SOURCE_ASSETS) / "fonts" / font;
      if (fs::exists(ours)) fs::copy_file(ours, folder / "fonts" / font);
    }
  }

  // Uses EXPECT rather than ASSERT because a gtest ASSERT can only return from a void function.
  std::vector<uint8_t> Render(const DrawList& frame) {
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(RenderFrame(frame, folder.string(), rgba, error)) << error;
    EXPECT_EQ(rgba.size(), 1920u * 1080u * 4u);
    return rgba;
  }
  // Rows follow one another with four bytes a pixel, so (50, 50) starts at (50 * 1920 + 50) * 4 =
  // 384200. Alpha is dropped. Nothing checks the range: x must be below 1920, y below 1080 and the
  // buffer full size.
  static std::vector<int> Pixel(const std::vector<uint8_t>& rgba, int x, int y) {
    size_t at = (static_cast<size_t>(y) * 1920 + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
  }
  static DrawCommand Command(DrawKind kind, ScreenRect dest, Color color, const std::string& picture = "") {
    DrawCommand c;
    c.kind = kind;
    c.dest = dest;
    c.color = color;
    c.picture.name = picture;
    return c;
  }
};

TEST_F(ScreenshotTest, WritesAReferenceSizePngWithoutAWindow) {
  DrawList frame;
  frame.clear = {0, 0, 1, 1};
  frame.commands.push_back(Command(DrawKind::Rect, {100, 100, 200, 200}, {1, 0, 0, 1}));
  std::string file = (folder / "shot.png").string();
  std::string error;
  ASSERT_TRUE(WriteScreenshot(frame, folder.string(), file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  // A PNG opens with an 8-byte signature, then the header chunk's length and type, which puts the
  // width at byte 16 and the height at byte 20. The bytes are unsigned because 1920 is 7 * 256 +
  // 128, and a signed 128 would turn negative and spoil the sum.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_TRUE(in);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 1920);
  EXPECT_EQ(be32(20), 1080);
  EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(ScreenshotTest, UnwritableFileIsAnErrorAndLeavesNothing) {
  // The parent folder is never created, so the file can't be opened. The error has to name the
  // path.
  std::string file = (folder / "no_such_folder" / "shot.png").string();
  std::string error;
  EXPECT_FALSE(WriteScreenshot(DrawList{}, folder.string(), file, error));
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(ScreenshotTest, DrawsColoursPicturesAndAVisiblePlaceholderForMissingOnes) {
  // A plain green picture, made with the same renderer.
  DrawList green;
  // A frame with no commands is just its clear colour. Saved under sprites, it becomes the picture
  // that the name "green" finds below.
  green.clear = {0, 1, 0, 1};
  std::string error;
  ASSERT_TRUE(WriteScreenshot(green, folder.string(), (folder / "sprites" / "green.png").string(), error))
      << error;

  DrawList frame;
  frame.clear = {0, 0, 0, 1};
  // Half-transparent red over black gives 255 * 0.5, rounded to 128. The grey tint below brings
  // green's 255 down to 128 in the same way.
  frame.commands.push_back(Command(DrawKind::Rect, {0, 0, 100, 100}, {1, 0, 0, 0.5f}));
  frame.commands.push_back(Command(DrawKind::Picture, {200, 0, 100, 100}, Color::White(), "green"));
  DrawCommand tinted = Command(DrawKind::Picture, {400, 0, 100, 100}, {0.5f, 0.5f, 0.5f, 1}, "green");
  tinted.border = 32;  // 9-slice of a flat picture still covers its rectangle
  frame.commands.push_back(tinted);
  for (float x : {600.0f, 800.0f})  // drawn twice, reported once
    frame.commands.push_back(Command(DrawKind::Picture, {x, 0, 100, 100}, Color::White(), "ui/nothing_here"));
  frame.commands.push_back(Command(DrawKind::Picture, {1000, 0, 100, 100}, Color::White(), "../secret"));
  std::vector<uint8_t> rgba = Render(frame);

  EXPECT_EQ(Pixel(rgba, 1500, 500), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Pixel(rgba, 50, 50), (std::vector<int>{128, 0, 0}));
  EXPECT_EQ(Pixel(rgba, 250, 50), (std::vector<int>{0, 255, 0}));
  // With a border of 32, this probe falls in a corner slice and the next one, at (450, 50), in the
  // middle slice.
  EXPECT_EQ(Pixel(rgba, 410, 10), (std::vector<int>{0, 128, 0}));
  EXPECT_EQ(Pixel(rgba, 450, 50), (std::vector<int>{0, 128, 0}));
  EXPECT_EQ(Pixel(rgba, 630, 50), (std::vector<int>{255, 0, 255}));
  EXPECT_EQ(Pixel(rgba, 1030, 50), (std::vector<int>{255, 0, 255}));
  std::vector<std::string> log = Log::TakeNew();
  // Three placeholders are drawn but two names are reported, in drawing order. ASSERT stops the
  // test before log[1] is read from a shorter list.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("nothing_here"), std::string::npos);
  EXPECT_NE(log[1].find("../secret"), std::string::npos);
}

TEST_F(ScreenshotTest, DrawingsAreRasterisedAtTheSizeShownAndCachedBySize) {
  // Four pixels wide by its own measure, left half red and right half blue:
  // scaled up from its own size the middle would be a wide purple blur.
  std::ofstream(folder / "sprites" / "halves.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
      << R"(<rect width="2" height="4" fill="#FF0000"/><rect x="2" width="2" height="4" fill="#0000FF"/></svg>)";
  // RGBA32 keeps the bytes in the order R, G, B, A on any machine, which is the order Pixel reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  {
    // The inner block ends painter's life before the renderer it draws through is destroyed.
    SdlRenderer painter(renderer, folder.string());
    DrawList frame;
    frame.commands.push_back(Command(DrawKind::Picture, {0, 0, 400, 400}, Color::White(), "halves"));
    frame.commands.push_back(Command(DrawKind::Picture, {500, 0, 410, 400}, Color::White(), "halves"));
    painter.Draw(frame, {0, 0, 1920, 1080});
    painter.Draw(frame, {0, 0, 1920, 1080});  // the next frame rasterises nothing again
    // Two sizes over two frames make four draws but one rasterisation, so the near widths 400 and
    // 410 share it. The 100-pixel copy further down needs its own, which makes 2.
    EXPECT_EQ(painter.rasterisedDrawings(), 1u);
    // SDL batches draw calls, so the surface may lack them until the flush.
    SDL_RenderFlush(renderer);
    std::vector<uint8_t> rgba(static_cast<const uint8_t*>(surface->pixels),
                              static_cast<const uint8_t*>(surface->pixels) + 1920 * 1080 * 4);
    // The colours meet at column 200. Smoothly scaled up from four pixels, the blend would run
    // from about 150 to 250, so the probes at 190 and 210 would come out purple.
    for (auto [x, colour] : std::vector<std::pair<int, std::vector<int>>>{
             {20, {255, 0, 0}}, {190, {255, 0, 0}}, {210, {0, 0, 255}}, {390, {0, 0, 255}}}) {
      std::vector<int> seen = Pixel(rgba, x, 200);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], colour[i], 12) << "column " << x;
    }

    DrawList small;
    small.commands.push_back(Command(DrawKind::Picture, {0, 0, 100, 100}, Color::White(), "halves"));
    painter.Draw(small, {0, 0, 1920, 1080});
    EXPECT_EQ(painter.rasterisedDrawings(), 2u);
  }
  EXPECT_TRUE(Log::TakeNew().empty());
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(ScreenshotTest, PolygonsAndRoundedRectsFillTheirShapeAndOutlineIt) {
  DrawList frame;
  DrawCommand l = Command(DrawKind::Polygon, {}, {1, 0, 0, 1});
  // The notch spans 300 to 500 both ways, inside the shape's bounding box, so filling the box
  // would colour the probe at (400, 400).
  l.points = {{100, 100}, {500, 100}, {500, 300}, {300, 300}, {300, 500}, {100, 500}};  // an L
  l.outline = {1, 1, 1, 1};
  // The line straddles the edge: the probe at (302, 400) is white though it lies 2 pixels outside
  // the fill.
  l.lineWidth = 8;
  frame.commands.push_back(l);
  DrawCommand card = Command(DrawKind::RoundedRect, {800, 100, 400, 300}, {0, 0, 1, 1});
  // The corner's circle is centred on (860, 160). The probe at (805, 105) is about 78 pixels from
  // it, beyond the radius of 60, so it stays black.
  card.radius = 60;
  frame.commands.push_back(card);
  std::vector<uint8_t> rgba = Render(frame);

  struct Probe {
    int x, y;
    std::vector<int> colour;
    const char* what;
  };
  const std::vector<Probe> probes = {
      {200, 200, {255, 0, 0}, "inside the L"},
      {200, 450, {255, 0, 0}, "inside the L's foot"},
      {400, 400, {0, 0, 0}, "the notch of the L stays empty"},
      {300, 101, {255, 255, 255}, "on the outline"},
      {302, 400, {255, 255, 255}, "on the inner edge of the notch"},
      {1000, 250, {0, 0, 255}, "inside the card"},
      {805, 105, {0, 0, 0}, "the card's rounded-off corner"},
      {1000, 104, {0, 0, 255}, "the card's straight top edge"},
  };
  for (const Probe& p : probes) EXPECT_EQ(Pixel(rgba, p.x, p.y), p.colour) << p.what;
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsBoxAsAligned) {
  struct Case {
    TextAlign align;
    // inkFrom is included and inkTo is not.
    int inkFrom, inkTo;  // columns of the box where the ink must lie
  };
  const std::vector<Case> cases = {
      {TextAlign::Left, 100, 600}, {TextAlign::Center, 600, 1300}, {TextAlign::Right, 1300, 1800}};
  for (const Case& c : cases) {
    DrawList frame;
    DrawCommand text = Command(DrawKind::Text, {100, 400, 1700, 200}, Color::White());
    text.text = "Gold 1500";
    text.fontSize = 72;
    text.align = c.align;
    frame.commands.push_back(text);
    std::vector<uint8_t> rgba = Render(frame);
    // The conditional picks which counter to raise. Only pixels brighter than 128 count, so faint
    // smoothed edges are ignored.
    int inside = 0, outside = 0;
    for (int y = 300; y < 700; ++y)
      for (int x = 0; x < 1920; ++x)
        if (Pixel(rgba, x, y)[0] > 128)
          (x >= c.inkFrom && x < c.inkTo && y >= 400 && y < 600 ? inside : outside)++;
    EXPECT_GT(inside, 1000) << static_cast<int>(c.align);
    EXPECT_EQ(outside, 0) << static_cast<int>(c.align);
  }

  // A one-line text far wider than its box (a long name in a field) shrinks to fit instead of wrapping.
  DrawList frame;
  DrawCommand name = Command(DrawKind::Text, {100, 400, 480, 84}, Color::White());
  name.text = "Wilhelmina Ottoline Fairweather";
  name.fontSize = 36;
  name.align = TextAlign::Left;
  name.singleLine = true;
  frame.commands.push_back(name);
  std::vector<uint8_t> rgba = Render(frame);
  // The whole picture is scanned, so a wrapped second line or an overrun would count as outside.
  // lastInk keeps the rightmost inked column, which shows the name wasn't shrunk too far or cut
  // short.
  int inside = 0, outside = 0, lastInk = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x)
      if (Pixel(rgba, x, y)[0] > 128) {
        (x >= 100 && x < 580 && y >= 400 && y < 484 ? inside : outside)++;
        lastInk = std::max(lastInk, x);
      }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(lastInk, 500) << "the whole name is drawn, across the box";
}

TEST(LetterboxTest, ReferenceScreenFitsAnyWindowAndPointsMapBack) {
  struct Case {
    int outW, outH;
    Letterbox expected;
  };
  // The tighter side sets the scale and the rest is split into two bars: 1920x1920 leaves 840
  // rows, 420 on each side. For 1366x768 the height allows 1365.33 columns, cut to 1365, and the
  // spare column halves to an offset of 0.
  const std::vector<Case> cases = {
      {1920, 1080, {0, 0, 1920, 1080}},
      {1280, 720, {0, 0, 1280, 720}},
      {1920, 1920, {0, 420, 1920, 1080}},  // bars above and below
      {1366, 768, {0, 0, 1365, 768}},
      {2560, 1080, {320, 0, 1920, 1080}},  // bars left and right
      {0, 0, {0, 0, 1, 1}},                // a minimised window divides by nothing
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::Fit(c.outW, c.outH);
    EXPECT_EQ(std::vector<int>({box.x, box.y, box.w, box.h}),
              std::vector<int>({c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
        << c.outW << "x" << c.outH;
  }
  Letterbox wide = Letterbox::Fit(2560, 1080);
  // The bar is taken off before scaling: column 320 maps to 0, and 1280 - 320 gives 960 at scale
  // 1.
  EXPECT_EQ(wide.ToReference(320, 0), (Vector2{0, 0}));
  EXPECT_EQ(wide.ToReference(1280, 540), (Vector2{960, 540}));
  // Here each window pixel is worth 1.5 reference units, so the comparison allows for float
  // rounding.
  Vector2 corner = Letterbox::Fit(1280, 720).ToReference(1280, 720);
  EXPECT_FLOAT_EQ(corner.x, 1920);
  EXPECT_FLOAT_EQ(corner.y, 1080);
}

}  // namespace
}  // namespace tl
