/*
 * Turns the asset names used in scene data into file paths under the assets folder.
 * FindPictureFile refuses a name that IsSafeAssetName rejects, then tries the candidates of
 * PictureFiles in order and returns the first that exists, or an empty string after logging an
 * error.
 */
#include "runtime/asset_names.h"

#include "runtime/files.h"
#include "runtime/log.h"

namespace tl {

bool IsSafeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  size_t start = 0;
  while (true) {
    size_t end = name.find('/', start);
    // "ui/button" gives the parts "ui" and "button"; a trailing slash leaves an empty last part,
    // which is refused.
    std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == '\0') return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::vector<std::string> PictureFiles(const std::string& name) {
  // WebP: the browser build's smaller copies of the paintings.
  return {"sprites/" + name + ".png", "sprites/" + name + ".svg", "sprites/" + name + ".webp"};
}

std::string FindPictureFile(const std::string& assetsFolder, const std::string& name) {
  if (!IsSafeAssetName(name)) {
    // Scene data and the console name pictures; neither may reach outside the assets.
    Log::Error("picture name \"" + name + "\" is not a name inside the assets folder");
    return "";
  }
  for (const std::string& relative : PictureFiles(name)) {
    std::string file = Files::Join(assetsFolder, relative);
    if (Files::Exists(file)) return file;
  }
  Log::Error("missing picture " + Files::Join(assetsFolder, "sprites/" + name) + ".png (or .svg)");
  return "";
}

bool IsVectorPicture(const std::string& file) {
  // The length test comes first: for a shorter text size() - 4 would wrap around and compare would
  // throw.
  return file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

std::vector<std::string> ClipFiles(const std::string& name) {
  return {name + ".wav", name + ".ogg", name + ".mp3"};
}

}  // namespace tl
