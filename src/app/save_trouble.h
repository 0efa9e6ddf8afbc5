#pragma once
// The player's side of a data folder that refuses writes (a full disk, a
// folder made read-only): after each frame the stored settings are written
// again when their retry is due (the text store and the autosave retry on
// their own), and the first time the game cannot keep its files a notice in
// the game says so, once, until the folder takes writes again.

namespace tl {

class SaveTrouble {
 public:
  /// The text keys of the notice, by cause.
  static constexpr const char* kDiskFullKey = "save_disk_full";
  static constexpr const char* kNotWritableKey = "save_folder_locked";

  /// After every frame of the live game.
  static void AfterFrame();
};

}  // namespace tl
