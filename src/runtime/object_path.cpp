/*
 * Splits a slash-separated path into names and follows those names down from a root object.
 */
#include "runtime/object_path.h"

#include "runtime/game_object.h"

namespace tl {

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> names;
  for (size_t start = 0;;) {
    const size_t end = path.find('/', start);
    names.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return names;
    start = end + 1;
  }
}

GameObject* WalkPath(GameObject* root, const std::vector<std::string>& names) {
  GameObject* at = root;
  // Starts at 1 because names[0] stands for the root and is not compared; a null root or a missing
  // name ends the loop with null.
  for (size_t i = 1; at && i < names.size(); ++i) {
    GameObject* next = nullptr;
    for (GameObject* child : at->children())
      if (!child->removed() && child->name == names[i]) {
        next = child;
        break;
      }
    at = next;
  }
  return at;
}

}  // namespace tl
