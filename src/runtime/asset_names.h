#pragma once
// How scene data names asset files: a picture "ui/button" is
// sprites/ui/button.png (or .svg) and a sound clip "sounds/coin" is
// sounds/coin.wav (or .ogg, .mp3), both relative to the assets folder. Everything that turns such a name
// into a file goes through here, so the loader's checks and the loading agree.

#include <string>
#include <vector>

namespace tl {

/// A name that stays inside the assets folder: not empty, relative, '/'
/// between parts, no empty, "." or ".." part and no '\\'.
bool IsSafeAssetName(const std::string& name);

/// The files a picture name may be, in the order they are tried, relative to
/// the assets folder.
std::vector<std::string> PictureFiles(const std::string& name);

/// The full path of the first of PictureFiles(name) found in `assetsFolder`,
/// or empty, with an error logged saying why (an unsafe name, or no file).
std::string FindPictureFile(const std::string& assetsFolder, const std::string& name);

/// Whether a picture file is a drawing (rasterised at the size it is shown)
/// rather than a fixed grid of pixels.
bool IsVectorPicture(const std::string& file);

/// The files a sound clip name may be, in the order they are tried, relative
/// to the assets folder.
std::vector<std::string> ClipFiles(const std::string& name);

}  // namespace tl
