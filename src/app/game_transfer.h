#pragma once
// Saved games carried in and out as files: Export offers the game (the one
// played, or on the menu the kept one) through the platform - into the
// documents folder on a desktop, a download in a browser - and names where
// it went; a file the player gives (dropped on the window, named on the
// command line, picked in the browser) is taken up paused, or refused with
// the reason on the screen and the game left as it was.

#include <string>

#include "runtime/game_files.h"

namespace tl {

class Autosave;
class Engine;
class Platform;
struct GivenFile;

class GameTransfer : public GameFiles {
 public:
  /// Answers `engine`'s Export and Import buttons through `platform`; the
  /// autosave (may be null) keeps the game being replaced by an import.
  GameTransfer(Engine& engine, Platform& platform, Autosave* autosave);
  ~GameTransfer() override;
  GameTransfer(const GameTransfer&) = delete;
  GameTransfer& operator=(const GameTransfer&) = delete;

  void AskExport() override { exportAsked_ = true; }
  void AskImport() override;

  /// Between frames (the loop calls it): an export asked for, then the files given since.
  void AfterFrame();
  /// Takes up the saved game in `file` at the next frame, or says why not.
  void TakeUp(const GivenFile& file);
  /// Replaces the game by the saved game at `path` at once (the command
  /// line's --load). False with the reason in `error`, which the screen shows
  /// too: a player who opened the game on a file sees why it did not open.
  bool LoadNow(const std::string& path, std::string& error);
  /// Shows `text` on the screen's Export and Import line (or as a notice).
  void Tell(const std::string& text);

  /// The file name an export of the game led by `leader` gets at local time
  /// `when` (seconds since the epoch): "tenlands-Aren-Vale-2027-01-03-1405.tlsave".
  static std::string ExportName(const std::string& leader, long long when);

 private:
  void Export();
  /// The bytes of the game to export and its leader; false with the reason when there is none.
  bool GameToExport(std::string& bytes, std::string& leader, std::string& error);

  Engine& engine_;
  Platform& platform_;
  Autosave* autosave_;
  bool exportAsked_ = false;
};

}  // namespace tl
