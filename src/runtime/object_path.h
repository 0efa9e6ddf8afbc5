#pragma once
// Paths of object names from a root down its children ("Canvas/Menu/Play"),
// the one way both the scene and the scene loader follow them.

#include <string>
#include <vector>

namespace tl {

class GameObject;

/// The names of `path` between its slashes, in order.
std::vector<std::string> SplitPath(const std::string& path);

/// From `root`, down the first live child of each name after the first of
/// `names` (the root's own); null where a name is missing.
GameObject* WalkPath(GameObject* root, const std::vector<std::string>& names);

}  // namespace tl
