#pragma once
// The game's command language: load scenes, run frames, read, set and call
// any declared member, tap and drag like a player, and read back what was
// heard, noticed and logged. Headless scripts and the developer console
// both run through here.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "runtime/value.h"

namespace tl {

class Engine;
class ReplayWatch;
class Platform;
class SilentAudioOutput;

class Console {
 public:
  /// Frame time of `frame`, `run` and `drag` when a script gives none.
  static constexpr float kDefaultFrameTime = 1.0f / 64;
  /// The most frames one `frame`, `run`, `drag` or `hold` runs: hours of game
  /// time at the default frame time, yet a command that always ends.
  static constexpr int64_t kMostFrames = 1000000;
  /// The longest frame time a script may give, in seconds: an hour at once,
  /// beyond any frame the game takes, short of one whose timers never end.
  static constexpr int64_t kLongestFrameTime = 3600;

  /// Output and error lines go to `out`. `heard` is the silent sound output
  /// whose record `heard` prints; null when the sound is real (no record).
  /// `platform` takes the screenshots; without one `screenshot` reports an error.
  Console(Engine& engine, std::ostream& out, SilentAudioOutput* heard = nullptr,
          Platform* platform = nullptr);
  ~Console();

  /// Runs one script line. Prints its output, or one "error: ..." line when
  /// it cannot be carried out. Returns false when it printed an error line.
  bool Execute(const std::string& line);
  /// Loads the saved game at `path` as the `load` command does, the path taken
  /// as the bytes it is (the command line's --load), not as a JSON word, which
  /// could not hold a name that is not valid UTF-8. False after an error line.
  bool LoadFile(const std::string& path);
  /// Runs every line of `script` in order; the script goes on after errors.
  void Run(std::istream& script);

  /// Error lines printed so far.
  int errorCount() const { return errorCount_; }

 private:
  class Line;
  void Dispatch(const std::string& command, Line& line);
  /// Runs `step`; an exception it raises becomes one "error: " line.
  bool Attempt(const std::string& command, const std::function<void()>& step);
  void Load(const std::string& path);
  void Print(const std::string& text);
  /// One frame of the game, and of a replay watched over it.
  void Frame(float realSeconds);

  void SceneCommand(Line& line);
  void FrameCommand(Line& line);
  void RunCommand(Line& line);
  void SpeedCommand(Line& line);
  void SeedCommand(Line& line);
  void GetCommand(Line& line);
  void SetCommand(Line& line);
  void CallCommand(Line& line);
  void TapCommand(Line& line);
  /// Where a tap on the object `name` lands on the screen.
  Vector2 TapPoint(const std::string& name);
  void TapAtCommand(Line& line);
  void DragCommand(Line& line);
  /// A drag that keeps the pointer down at its end, until `release`.
  void HoldCommand(Line& line);
  void ReleaseCommand(Line& line);
  void Press(Line& line, const std::string& usage, bool release);
  void TypeCommand(Line& line);
  void HeardCommand(Line& line);
  void NoticesCommand(Line& line);
  void LogCommand(Line& line);
  void SettingsCommand(Line& line);
  void ScreenshotCommand(Line& line);
  void HistoryCommand(Line& line);
  void DecisionsCommand(Line& line);
  void OddsCommand(Line& line);
  void ScoreCommand(Line& line);
  void DailyCommand(Line& line);
  void ReplayCommand(Line& line);
  /// The saved-state fields in which the current game and a saved game differ.
  void DifferencesCommand(Line& line);
  void AchievementsCommand(Line& line);
  void TakeBackCommand(Line& line);
  void ForecastCommand(Line& line);
  void SaveCommand(Line& line);
  void LoadCommand(Line& line);

  Engine& engine_;
  std::ostream& out_;
  SilentAudioOutput* heard_;
  Platform* platform_;
  int errorCount_ = 0;
  std::unique_ptr<ReplayWatch> watch_;  // a replay asked for by a tap, played as the frames go
};

}  // namespace tl
