#pragma once
// A frame saved as a PNG picture at the reference size, drawn in software so
// it works without a window (SDL_VIDEODRIVER=dummy) and from scripts.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/draw_list.h"

namespace tl {

/// Draws `frame` at 1920 x 1080 with the pictures and fonts of `assetsFolder`
/// and writes it to `file` (replaced whole, never left half written). On
/// failure returns false and says why in `error`.
bool WriteScreenshot(const DrawList& frame, const std::string& assetsFolder, const std::string& file,
                     std::string& error);

/// The same drawing kept in memory: 1920 x 1080 pixels of 4 bytes (red,
/// green, blue, opacity), rows from the top.
bool RenderFrame(const DrawList& frame, const std::string& assetsFolder, std::vector<uint8_t>& rgba,
                 std::string& error);

}  // namespace tl
