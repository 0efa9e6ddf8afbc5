#pragma once
// The last few autosaves, so a damaged newest one still leaves a game to go
// back to: "autosave.tlsave" is the newest, "autosave-2.tlsave" the one
// before it, "autosave-3.tlsave" the oldest kept.

#include <string>
#include <string_view>
#include <vector>

namespace tl {

class AutosaveRing {
 public:
  /// How many autosaves are kept, the newest among them.
  static constexpr int kKept = 3;

  /// The kept autosaves' paths, newest first: `newest` itself, then its name
  /// with "-2", "-3"... before the extension.
  static std::vector<std::string> Paths(const std::string& newest);

  /// Writes `bytes` as the newest autosave after moving each kept one a place
  /// older (the oldest is dropped); bytes the newest already holds change
  /// nothing. Each step replaces one whole file, so a kill at any moment
  /// leaves every file a complete save. An older save that cannot be moved is
  /// given up, and the returned text says so ("" when all went well): the
  /// newest is what matters. Throws FileError when the newest cannot be
  /// written. Touches nothing but files (a writer thread calls it).
  static std::string Write(const std::string& newest, std::string_view bytes);

  /// Removes every kept autosave: a new game has replaced the kept one.
  static void RemoveAll(const std::string& newest);
};

}  // namespace tl
