#pragma once
// News the game raises for the screen's panels: something finished or a
// punishment fell (the building-completed panel), or the nation is lost (the
// end-of-game panel). The game never opens those panels itself.

#include <cstdint>
#include <string>

#include "runtime/broadcast.h"

namespace tl {

/// The pictures of the building-completed panel.
enum class CompletedPicture : int32_t { Tank, Ship, Plane, Atomic, Punishment };

class Announcements {
 public:
  /// A unit left the production line, or a punishment fell; the text is shown as it is.
  static inline Broadcast<CompletedPicture, const std::string&> completed;
  /// The nation is lost; the text names the ending.
  static inline Broadcast<const std::string&> gameLost;
};

}  // namespace tl
