// CPU time of one drawn frame of the game scene in a 1280 x 720 window drawn
// in software: the frame's draw list built from the scene, then rasterised
// (pictures, text and shapes from their caches once warm; a frame that stays
// as it was comes whole from the painter's still picture).

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace tl {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The game scene loaded and run for a moment, and a software renderer over a window-sized surface.
class GameScreen {
 public:
  GameScreen() {
    data_ = bench::PrepareGameRun();
    std::string error;
    if (!engine.LoadSceneNow("Sandbox", error)) throw std::runtime_error(error);
    for (int i = 0; i < 64; ++i) engine.Frame(1.0f / 64);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    // The pixel layout a desktop window has.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(SDL_GetError());
    painter_ = std::make_unique<SdlRenderer>(renderer_, TENLANDS_SOURCE_ASSETS);
  }
  ~GameScreen() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  void Draw() {
    Letterbox view = Letterbox::Fit(kWidth, kHeight);
    painter_->Draw(BuildDrawList(engine.scene()), {view.x, view.y, view.w, view.h});
    SDL_RenderFlush(renderer_);
  }

  /// Whether the still start of a frame (sea, land, regions) may come from the painter's kept picture.
  void KeepStillPicture(bool on) { painter_->KeepStillPicture(on); }

  SilentAudioOutput audio;
  Engine engine{audio};

 private:
  std::filesystem::path data_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> painter_;
};

/// At the text size given in per cent: larger text is fitted to its boxes, which must stay cheap once warm.
void BM_GameSceneDrawnFrame(benchmark::State& state) {
  GameScreen screen;
  screen.engine.SetTextScale(static_cast<float>(state.range(0)) / 100);
  screen.Draw();  // warm the caches, as every frame after the first finds them
  for (auto _ : state) screen.Draw();
}
BENCHMARK(BM_GameSceneDrawnFrame)->Arg(100)->Arg(130)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

/// The same with the game's own frame step before each drawing, as the window's loop runs it (the
/// townspeople walk, so only the frame's still start stays); `still` 0 draws every command every frame.
void BM_GameSceneFrameAndDraw(benchmark::State& state) {
  GameScreen screen;
  screen.KeepStillPicture(state.range(0) != 0);
  screen.Draw();
  for (auto _ : state) {
    screen.engine.Frame(1.0f / 60);
    screen.Draw();
  }
}
BENCHMARK(BM_GameSceneFrameAndDraw)
    ->ArgName("still")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
