// The game's drawings as the SDL_image rasteriser sees them: a drawing it
// cannot read, one that comes out empty (it skips elements it does not know),
// or one hidden behind a same-named PNG would all show as a missing picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tl {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Drawings() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TENLANDS_SOURCE_ASSETS) / "sprites"))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") found.push_back(entry.path());
  return found;
}

// Share of pixels that are not fully transparent.
double CoveredShare(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  size_t covered = 0;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] > 0) ++covered;
  }
  SDL_UnlockSurface(rgba);
  double share = static_cast<double>(covered) / (static_cast<double>(rgba->w) * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

TEST(SvgPicturesTest, EveryDrawingRastersVisiblyAndIsNotHiddenByAPng) {
  const std::vector<fs::path> drawings = Drawings();
  ASSERT_FALSE(drawings.empty()) << "no drawings under " << TENLANDS_SOURCE_ASSETS << "/sprites";
  for (const fs::path& file : drawings) {
    SCOPED_TRACE(file.string());
    fs::path png = file;
    png.replace_extension(".png");
    EXPECT_FALSE(fs::exists(png)) << png << " is found first and hides the drawing";

    SDL_Surface* surface = IMG_Load(file.string().c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_GT(surface->w, 0);
    EXPECT_GT(surface->h, 0);
    // Even the smallest icon covers a good part of its square.
    EXPECT_GT(CoveredShare(surface), 0.1) << "the drawing comes out (nearly) empty";
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace tl
