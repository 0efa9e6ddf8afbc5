/*
 * Finds a target by exact name in a fixed table; the replay program turns null into a message and
 * exit code 2.
 */
#include "fuzz_targets.h"

namespace tl::fuzz {

Target FindTarget(std::string_view name) {
  static constexpr std::pair<std::string_view, Target> kTargets[] = {
      {"text_store", &TextStore}, {"scene_loader", &SceneLoader}, {"settings", &Settings},
      {"console", &Console},      {"saved_game", &SavedGame},
  };
  for (const auto& [targetName, target] : kTargets)
    if (targetName == name) return target;
  return nullptr;
}

}  // namespace tl::fuzz
