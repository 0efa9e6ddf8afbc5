#pragma once
// The fuzz targets, callable both from libFuzzer's entry point and from the
// replay program that runs the kept inputs under the normal test build.

#include <string_view>

namespace tl::fuzz {

using Target = void (*)(std::string_view input);

void TextStore(std::string_view input);
void SceneLoader(std::string_view input);
void Settings(std::string_view input);
void Console(std::string_view input);
void SavedGame(std::string_view input);

/// The target of that name ("text_store", "scene_loader", "settings", "console", "saved_game"), or null.
Target FindTarget(std::string_view name);

/// Stops the run with a message when a property the target checks does not hold,
/// so that both libFuzzer and the replay report the input as a failure.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

}  // namespace tl::fuzz
