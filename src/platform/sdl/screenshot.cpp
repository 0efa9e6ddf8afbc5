/*
 * Rasterises a draw list in memory with SDL's software renderer and saves the pixels as a PNG.
 * WriteScreenshot gets its pixels from RenderFrame, wraps them in a surface and lets SDL_image
 * encode that. The renderer and its painter live only inside RenderFrame, so just the byte vector
 * passes between the two steps.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/sdl/sdl_renderer.h"

namespace tl {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

bool RenderFrame(const DrawList& frame, const std::string& assetsFolder, std::vector<uint8_t>& rgba,
                 std::string& error) {
  // Fonts and PNG support stay loaded once started: the window may be using them too.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  {
    // This renderer draws straight into the surface's memory, so the surface must outlive it. The
    // inner block ends its life before the pixels are read.
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
      error = std::string("cannot draw the picture: ") + SDL_GetError();
      return false;
    }
    // The painter's textures must go before the renderer itself.
    SdlRenderer painter(renderer.get(), assetsFolder);
    painter.Draw(frame, {0, 0, kWidth, kHeight});
    // SDL may hold drawing commands back in a batch; this carries them out on the surface.
    SDL_RenderFlush(renderer.get());
  }
  rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
  SDL_LockSurface(surface.get());
  // Copied row by row because the surface's pitch may exceed the 1920 * 4 = 7680 bytes of a packed
  // row.
  for (int row = 0; row < kHeight; ++row)
    std::memcpy(&rgba[static_cast<size_t>(row) * kWidth * 4],
                static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                static_cast<size_t>(kWidth) * 4);
  SDL_UnlockSurface(surface.get());
  return true;
}

bool WriteScreenshot(const DrawList& frame, const std::string& assetsFolder, const std::string& file,
                     std::string& error) {
  // Declared before the surface, which only borrows these bytes: locals go in reverse order, so
  // the pixels outlive it.
  std::vector<uint8_t> rgba;
  if (!RenderFrame(frame, assetsFolder, rgba, error)) return false;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kWidth, kHeight, 32, kWidth * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  // Written beside the target and moved over it, so a failed write never leaves half a picture.
  std::string partial = file + ".part";
  if (IMG_SavePNG(surface.get(), partial.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    std::remove(partial.c_str());
    return false;
  }
  if (std::rename(partial.c_str(), file.c_str()) != 0) {
    // The reason is read before the clean-up, since std::remove may overwrite errno.
    error = "cannot write " + file + ": " + std::strerror(errno);
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace tl
