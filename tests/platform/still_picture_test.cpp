// The game screen drawn in software through its kept still picture looks
// exactly as the same frames drawn command by command, frame after frame and
// right after something in the still start changed.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/sdl_test.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/time.h"

namespace tl {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// A window-sized surface in the pixel layout of a desktop window, and a painter that draws on it.
class Screen {
 public:
  Screen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) painter = std::make_unique<SdlRenderer>(renderer_, TENLANDS_SOURCE_ASSETS);
  }
  ~Screen() {
    painter.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  std::vector<uint8_t> Draw(const DrawList& frame) {
    Letterbox view = Letterbox::Fit(kWidth, kHeight);
    painter->Draw(frame, {view.x, view.y, view.w, view.h});
    SDL_RenderFlush(renderer_);
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    SDL_LockSurface(surface_);
    for (int row = 0; row < kHeight; ++row)
      std::memcpy(&pixels[static_cast<size_t>(row) * kWidth * 4],
                  static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch,
                  kWidth * 4);
    SDL_UnlockSurface(surface_);
    return pixels;
  }

  std::unique_ptr<SdlRenderer> painter;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class StillPictureTest : public test::SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    if (!TTF_WasInit()) {
      ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    RegisterAllTypes();
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, folder.string());
    Settings::Open(folder.string());
    Settings::SetString("lang", "English");
    Time::SetTimeScale(1);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox", error)) << error;
    // Long enough for the townspeople to be out walking.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
  }
  void TearDown() override { engine.scene().RemoveAllBut({}); }

  SilentAudioOutput audio;
  Engine engine{audio};
};

/// Whether two drawn screens are the same pixel for pixel (a count of the differing ones otherwise).
::testing::AssertionResult SamePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t differing = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (std::memcmp(&a[i], &b[i], 3) != 0) ++differing;
  if (differing == 0 && a.size() == b.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ";
}

/// The first command that draws a region of the map.
DrawCommand* Region(DrawList& frame) {
  for (DrawCommand& command : frame.commands)
    if (command.picture.name.rfind("map/territory", 0) == 0) return &command;
  return nullptr;
}

TEST_F(StillPictureTest, LooksAsEveryCommandDrawnWhateverChanges) {
  const DrawList before = BuildDrawList(engine.scene());
  ASSERT_NE(Region(const_cast<DrawList&>(before)), nullptr) << "the game screen shows no region";

  struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
  };
  const std::vector<Change> changes = {
      {"the game goes on (the townspeople walk)",
       [&](DrawList& frame) {
         for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
         frame = BuildDrawList(engine.scene());
       }},
      {"a region's colour eases",
       [](DrawList& frame) {
         Region(frame)->color = {0.9f, 0.4f, 0.3f, 1};
       }},
      {"the camera pans (15 reference pixels, 10 on this screen)",
       [](DrawList& frame) {
         for (DrawCommand& command : frame.commands) {
           command.dest.x += 15;
           command.end.x += 15;
           for (Vector2& p : command.points) p.x += 15;
         }
       }},
      {"the background changes",
       [](DrawList& frame) {
         frame.clear = {0.2f, 0.3f, 0.9f, 1};
       }},
      {"the sea is gone", [](DrawList& frame) { frame.commands.erase(frame.commands.begin()); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // The same frames drawn by two painters, one of which draws every command every frame.
    Screen kept, drawn;
    drawn.painter->KeepStillPicture(false);
    auto expectSame = [&](const DrawList& frame, const char* when) {
      std::vector<uint8_t> expected = drawn.Draw(frame);
      EXPECT_TRUE(SamePixels(kept.Draw(frame), expected)) << when;
    };
    DrawList frame = before;
    for (int i = 0; i < 3; ++i) expectSame(frame, "before the change");
    EXPECT_GT(kept.painter->stillCommandsCopied(), 0u) << "the still picture was never used";
    change.apply(frame);
    expectSame(frame, "on the frame of the change");
    for (int i = 0; i < 2; ++i) expectSame(frame, "once the new frame stayed");
    EXPECT_GT(kept.painter->stillCommandsCopied(), 0u) << "no still picture of the new frame";
  }
}

}  // namespace
}  // namespace tl
