#include "runtime/asset_names.h"

namespace tl {

bool IsSafeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  size_t start = 0;
  while (true) {
    size_t end = name.find('/', start);
    std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == '\0') return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::vector<std::string> PictureFiles(const std::string& name) {
  return {"sprites/" + name + ".png", "sprites/" + name + ".svg"};
}

bool IsVectorPicture(const std::string& file) {
  return file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

std::vector<std::string> ClipFiles(const std::string& name) {
  return {name + ".wav", name + ".ogg", name + ".mp3"};
}

}  // namespace tl
