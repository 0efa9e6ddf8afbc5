/*
 * Turns lines of script text into actions on a running engine and prints the answers to one
 * stream. Execute cuts a line into words with Line and hands the first to Dispatch, which finds
 * the handler in a table; the handler then reads its own arguments from the same Line. Handlers
 * report trouble by throwing, and Attempt turns that into one printed error line and a higher
 * errorCount_, so a script goes on after a failed command. Frames that commands ask for run
 * through Console::Frame, which keeps a watched replay in step with the engine.
 */
#include "app/console.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <exception>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/console_path.h"
#include "app/console_reports.h"
#include "app/console_values.h"
#include "app/replay_watch.h"
#include "app/saved_games.h"
#include "lookahead/forecast.h"
#include "lookahead/replay.h"
#include "runtime/audio_output.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/input.h"
#include "runtime/json_read.h"
#include "runtime/log.h"
#include "runtime/platform.h"
#include "runtime/random.h"
#include "runtime/save_file.h"
#include "runtime/settings.h"
#include "runtime/text_scan.h"
#include "runtime/time.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/widget_tree.h"
#include "services/game_manager.h"
#include "services/game_seed.h"
#include "services/notice_log.h"

namespace tl {

namespace {

constexpr float kScreenWidth = 1920;
constexpr float kScreenHeight = 1080;

/// The object a tap or an entry is aimed at, by name or by its path from the top ("Canvas/Menu/Play").
GameObject& NamedObject(Scene& scene, const std::string& name) {
  // The plain name is tried first, so an object whose own name holds a slash is found before the
  // text is read as a path.
  GameObject* object = scene.Find(name);
  if (!object && name.find('/') != std::string::npos) object = scene.FindPath(name);
  if (!object) throw ConsoleError("no object named " + name);
  return *object;
}

}  // namespace

/// One script line taken apart word by word. A word ends at a blank outside
/// JSON strings and brackets, so `"Debug Text":Label.text` and
/// `X.Op(1, "a b")` are single words.
class Console::Line {
 public:
  explicit Line(const std::string& text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }

  /// The next word as written; empty at the end of the line.
  std::string Word() {
    SkipBlanks();
    size_t start = pos_;
    // Depth counts open brackets of all three kinds together, without matching their shapes. In
    // `X.Op(1, "a b") 5` the blanks after the comma and inside the string are passed over, and the
    // word ends at the blank before 5. An unclosed bracket or string runs to the end of the line.
    int depth = 0;
    bool inString = false;
    for (; pos_ < text_.size(); ++pos_) {
      char c = text_[pos_];
      if (inString) {
        if (c == '\\')
          ++pos_;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
        // A closing bracket with nothing open is an ordinary character; the depth never falls
        // below zero, or later blanks would stop ending words.
        --depth;
      } else if (IsBlank(c) && depth == 0) {
        break;
      }
    }
    // A backslash as the last character inside a string steps one place past the end; without this
    // clamp the substr in a later Rest would throw.
    pos_ = std::min(pos_, text_.size());
    return text_.substr(start, pos_ - start);
  }

  /// The next word, required; a JSON string is decoded (names with blanks).
  std::string Name(const std::string& usage) {
    std::string word = Word();
    if (word.empty()) throw ConsoleError("missing argument: " + usage);
    // Only a word that begins with a quote is decoded, so plain names need no escaping.
    if (word[0] != '"') return word;
    try {
      return ReadJsonString(word);
    } catch (const JsonReadError&) {
      throw ConsoleError(word + " is not a valid JSON string");
    }
  }

  /// Everything after the words read so far, trimmed.
  std::string Rest() {
    SkipBlanks();
    size_t end = text_.size();
    while (end > pos_ && IsBlank(text_[end - 1])) --end;
    std::string rest = text_.substr(pos_, end - pos_);
    // Marks the whole line as read, so a later AtEnd is true and a second Rest gives an empty
    // string.
    pos_ = text_.size();
    return rest;
  }

  /// A required number that is finite.
  double Number(const std::string& what, const std::string& usage) {
    std::string word = Word();
    if (word.empty()) throw ConsoleError("missing " + what + ": " + usage);
    return ParseNumber(word, what);
  }

  /// An optional number (when the line has another word).
  double NumberOr(double fallback, const std::string& what) {
    // The fallback is returned as it is, without the range checks that a written number goes
    // through.
    if (AtEnd()) return fallback;
    return ParseNumber(Word(), what);
  }

  /// No words may follow.
  void End(const std::string& usage) {
    if (!AtEnd()) throw ConsoleError("unexpected " + ConsoleValues::Quote(Rest()) + ": " + usage);
  }

  static double ParseNumber(const std::string& word, const std::string& what) {
    double value = 0;
    const char* begin = word.data();
    // One leading plus is stepped over here, so "+5" reaches ParseDecimal as "5"; the message
    // below still shows the word as written.
    if (!word.empty() && word[0] == '+') ++begin;
    if (!ParseDecimal(std::string_view(begin, word.data() + word.size() - begin), value) ||
        !std::isfinite(value))
      throw ConsoleError(what + " must be a number, not " + word);
    // Every figure ends up in a 32-bit float; beyond its range it would turn into Infinity.
    if (std::fabs(value) > FLT_MAX) throw ConsoleError(what + " " + word + " is out of range");
    return value;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  // A reference, not a copy: the string given to the constructor must outlive the Line, as the
  // parameter of Execute does.
  const std::string& text_;
  size_t pos_ = 0;
};

// The engine and the stream are kept by reference and must outlive the console. The sound output
// and the platform may be null; the commands that need them, heard and screenshot, then answer
// with an error.
Console::Console(Engine& engine, std::ostream& out, SilentAudioOutput* heard, Platform* platform)
    : engine_(engine),
      out_(out),
      heard_(heard),
      platform_(platform),
      watch_(std::make_unique<ReplayWatch>(engine)) {}

// Defined where app/replay_watch.h is included, because deleting through the unique_ptr needs the
// complete ReplayWatch type.
Console::~Console() = default;

// The engine goes first and the watch follows with the same real time. Commands that run frames
// must come through here: calling engine_.Frame directly would leave a watched replay behind.
void Console::Frame(float realSeconds) {
  engine_.Frame(realSeconds);
  watch_->AfterFrame(realSeconds);
}

void Console::Print(const std::string& text) {
  out_ << text << '\n';
}

bool Console::Execute(const std::string& text) {
  Line line(text);
  if (line.AtEnd()) return true;
  std::string command = line.Word();
  // The word has at least one character, since AtEnd has just found something other than a blank.
  // A comment needs no blank after its sign: "#note" is skipped like "# note", and both count as
  // success.
  if (command[0] == '#') return true;
  return Attempt(command, [&] { Dispatch(command, line); });
}

// Takes the path as it stands, with no splitting into words, so blanks in it need no quotes. A
// failure is printed and counted just as for the load command.
bool Console::LoadFile(const std::string& path) {
  return Attempt("load", [&] { Load(path); });
}

// Returns true when the step ran through. What the step did before it threw is not undone: a tap
// command that fails at its third tap has already made two.
bool Console::Attempt(const std::string& command, const std::function<void()>& step) {
  std::optional<std::string> failure;
  try {
    step();
  } catch (const std::exception& e) {
    // Also what an operation called directly raises: the step is over, the script goes on.
    failure = e.what();
  } catch (...) {
    failure = command + " failed with an exception that carries no message";
  }
  if (failure) {
    // One line per error, whatever the message holds (the loader lists every fault of a file).
    std::string& message = *failure;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    // With trailing breaks gone, "a\r\nb\nc" becomes "a; b; c". A "\r\n" pair is replaced as one
    // break, or it would leave two separators.
    for (size_t at = message.find_first_of("\r\n"); at != std::string::npos;
         at = message.find_first_of("\r\n", at)) {
      size_t length = message.compare(at, 2, "\r\n") == 0 ? 2 : 1;
      message.replace(at, length, "; ");
    }
    Print("error: " + message);
    ++errorCount_;
  }
  // Flushed after success and failure alike, so a program reading the output through a pipe has
  // the answer before it sends its next line.
  out_.flush();
  return !failure;
}

// The results of Execute are dropped on purpose of carrying on: a failed line does not stop the
// script, and errorCount_ keeps the tally.
void Console::Run(std::istream& script) {
  std::string text;
  while (std::getline(script, text)) Execute(text);
}

void Console::Dispatch(const std::string& command, Line& line) {
  using Handler = void (Console::*)(Line&);
  // A new command needs a row here, and its name in kNoAct as well if it only reads, runs frames
  // or begins another game. The unknown-command message builds its list from this table, so it
  // follows by itself.
  static const std::pair<const char*, Handler> kCommands[] = {
      {"scene", &Console::SceneCommand},
      {"frame", &Console::FrameCommand},
      {"run", &Console::RunCommand},
      {"speed", &Console::SpeedCommand},
      {"seed", &Console::SeedCommand},
      {"get", &Console::GetCommand},
      {"set", &Console::SetCommand},
      {"call", &Console::CallCommand},
      {"tap", &Console::TapCommand},
      {"tapat", &Console::TapAtCommand},
      {"drag", &Console::DragCommand},
      {"hold", &Console::HoldCommand},
      {"release", &Console::ReleaseCommand},
      {"type", &Console::TypeCommand},
      {"heard", &Console::HeardCommand},
      {"notices", &Console::NoticesCommand},
      {"log", &Console::LogCommand},
      {"settings", &Console::SettingsCommand},
      {"screenshot", &Console::ScreenshotCommand},
      {"history", &Console::HistoryCommand},
      {"decisions", &Console::DecisionsCommand},
      {"odds", &Console::OddsCommand},
      {"takeback", &Console::TakeBackCommand},
      {"forecast", &Console::ForecastCommand},
      {"save", &Console::SaveCommand},
      {"load", &Console::LoadCommand},
      {"score", &Console::ScoreCommand},
      {"daily", &Console::DailyCommand},
      {"replay", &Console::ReplayCommand},
      {"differences", &Console::DifferencesCommand},
      {"achievements", &Console::AchievementsCommand},
  };
  // Commands that only read the game, run frames or begin another game leave
  // no act of the player's in its record; every other one may change it.
  static const char* const kNoAct[] = {"scene",     "frame", "run",      "get",        "heard",
                                       "notices",   "log",   "settings", "screenshot", "history",
                                       "decisions", "odds",  "forecast", "save",       "load",
                                       "score",     "daily", "replay",   "differences"};
  // Runs before the handler, and so before the command has changed anything or even had its
  // arguments read.
  if (std::none_of(std::begin(kNoAct), std::end(kNoAct), [&](const char* name) { return command == name; }))
    engine_.record().BeforeInput(engine_);
  // Whole names are compared, so "tapat" is never taken for "tap". The return leaves the function,
  // and only an unknown command gets past the loop.
  for (const auto& [name, handler] : kCommands)
    if (command == name) return (this->*handler)(line);
  std::string names;
  for (const auto& [name, handler] : kCommands) names += (names.empty() ? "" : ", ") + std::string(name);
  throw ConsoleError("unknown command " + ConsoleValues::Quote(command) + " (commands: " + names + ")");
}

void Console::SceneCommand(Line& line) {
  const std::string usage = "scene NAME";
  std::string name = line.Name(usage);
  // Trailing words are refused before the scene is loaded, so a mistyped line does not replace the
  // running scene.
  line.End(usage);
  std::string error;
  if (!engine_.LoadSceneNow(name, error)) throw ConsoleError(error);
}

void Console::FrameCommand(Line& line) {
  const std::string usage = "frame [N] [DT]";
  double count = line.NumberOr(1, "the number of frames");
  double dt = line.NumberOr(kDefaultFrameTime, "the frame time");
  line.End(usage);
  // The count is read as a double, so the comparison with its floor is what refuses 2.5; 0 is
  // allowed and runs nothing.
  if (count < 0 || count > kMostFrames || count != std::floor(count))
    throw ConsoleError("the number of frames must be a whole number from 0 to " + FormatInt(kMostFrames));
  if (!(dt >= 0 && dt <= kLongestFrameTime))
    throw ConsoleError("the frame time must be from 0 to " + FormatInt(kLongestFrameTime) + " seconds");
  for (double i = 0; i < count; ++i) Frame(static_cast<float>(dt));
}

void Console::RunCommand(Line& line) {
  const std::string usage = "run SECONDS [DT]";
  double seconds = line.Number("the seconds to run", usage);
  double dt = line.NumberOr(kDefaultFrameTime, "the frame time");
  line.End(usage);
  if (seconds < 0) throw ConsoleError("the seconds to run must be 0 or more");
  // Tested as the float the engine will get: a double such as 1e-60 is above 0 but turns into 0 as
  // a float, and then no time would pass.
  if (!(static_cast<float>(dt) > 0)) throw ConsoleError("the frame time must be more than 0 seconds");
  if (dt > kLongestFrameTime)
    throw ConsoleError("the frame time must be at most " + FormatInt(kLongestFrameTime) + " seconds");
  // Counted, not summed: adding 0.1 ten times falls short of 1 and would run an eleventh frame.
  double frames = std::ceil(seconds / dt - 1e-9);
  // The count is rounded up: 1 second at 0.3 gives 3.33, so 4 frames and 1.2 seconds in all.
  // Taking 1e-9 off first keeps a quotient a hair above a whole number from costing one more
  // frame. The limit matters most for a tiny frame time, which would make the count huge.
  if (frames > kMostFrames)
    throw ConsoleError("the run would take " + ConsoleValues::Number(static_cast<float>(frames)) +
                       " frames; one command runs at most " + FormatInt(kMostFrames) +
                       " (a longer frame time runs fewer)");
  for (double i = 0; i < frames; ++i) Frame(static_cast<float>(dt));
}

void Console::SpeedCommand(Line& line) {
  const std::string usage = "speed X";
  double speed = line.Number("the game speed", usage);
  line.End(usage);
  if (speed < 0) throw ConsoleError("the game speed must be 0 or more (0 pauses)");
  if (speed > Time::kFastestSpeed)
    throw ConsoleError("the game speed must be at most " +
                       FormatInt(static_cast<int64_t>(Time::kFastestSpeed)) + ", the game's fastest");
  Time::SetScriptedTimeScale(static_cast<float>(speed));
}

void Console::SeedCommand(Line& line) {
  const std::string usage = "seed N";
  std::string word = line.Word();
  line.End(usage);
  uint64_t seed = 0;
  // No sign is accepted for an unsigned number, and the end must be reached, so "-1", "+5" and
  // "12x" are all refused and the generator keeps its state.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seed);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size())
    throw ConsoleError("the seed must be a whole number from 0, not " + (word.empty() ? "nothing" : word));
  Random::Seed(seed);
}

void Console::GetCommand(Line& line) {
  // The rest of the line is the path, so blanks between its parts do not cut it short as they
  // would in set, which reads its path as one word.
  std::string path = line.Rest();
  if (path.empty()) throw ConsoleError("missing argument: get PATH");
  ConsoleValues values(engine_.scene());
  PathTarget target = ConsolePath(engine_.scene(), values).Evaluate(path);
  if (target.service) throw ConsoleError(path + " is a static service; get one of its members");
  if (!target.value.IsVoid()) Print(ConsoleValues::Print(target.value));
}

void Console::SetCommand(Line& line) {
  const std::string usage = "set PATH VALUE";
  // The path ends at the first blank outside strings and brackets, and all that follows is the
  // value, so the value may hold blanks without quotes around the whole.
  std::string path = line.Word();
  std::string value = line.Rest();
  if (path.empty() || value.empty()) throw ConsoleError("missing argument: " + usage);
  ConsoleValues values(engine_.scene());
  ConsolePath paths(engine_.scene(), values);
  PathTarget target = paths.Evaluate(path);
  if (!target.assign) throw ConsoleError("cannot set " + path + ": " + target.readOnlyReason);
  Value converted;
  try {
    // The text is read as the type the target asks for, before anything is assigned, so a value
    // that cannot be converted leaves the target as it was.
    converted = paths.ReadValue(value, *target.assignType);
  } catch (const ConsoleError& e) {
    throw ConsoleError("cannot set " + path + ": " + e.what());
  }
  if (!target.assign(converted))
    throw ConsoleError("cannot set " + path + ": it takes " + target.assignType->Name());
  // A value set by hand may place a widget (a layout's sizes, a title's words): look at the screen again.
  engine_.scene().ScreenChanged();
}

void Console::CallCommand(Line& line) {
  std::string path = line.Rest();
  if (path.empty() || path.back() != ')')
    throw ConsoleError("call needs an operation and its arguments: call PATH(ARGS)");
  ConsoleValues values(engine_.scene());
  PathTarget target = ConsolePath(engine_.scene(), values).Evaluate(path);
  // A closing bracket at the end of the text does not prove that an operation was called, so the
  // evaluated target is asked too.
  if (!target.called) throw ConsoleError(path + " does not end with an operation call");
  if (!target.value.IsVoid()) Print(ConsoleValues::Print(target.value));
}

void Console::TapCommand(Line& line) {
  const std::string usage = "tap NAME [TIMES]";
  std::string name = line.Name(usage);
  double times = line.NumberOr(1, "the number of taps");
  line.End(usage);
  // A full tax chest takes dozens of taps; scripts say so in one line.
  if (times < 1 || times != std::floor(times) || times > 100000)
    throw ConsoleError("the number of taps must be a whole number from 1 to 100000");
  for (int i = 0; i < static_cast<int>(times); ++i) {
    // Found again for every tap: a tap may move, hide or remove what was tapped.
    Vector2 point = TapPoint(name);
    // Press and release come with no frame between them, and none between repeated taps: "tap Play
    // 3" makes three presses before the next frame runs.
    engine_.input().PointerDown(point);
    engine_.input().PointerUp(point);
  }
}

// Gives the screen point for a tap on a named object: the middle of a widget's rectangle, or an
// object's world position seen through the live camera. Only the second kind is checked against
// the screen bounds.
Vector2 Console::TapPoint(const std::string& name) {
  Scene& scene = engine_.scene();
  GameObject& object = NamedObject(scene, name);
  if (object.isWidget) {
    // The drawn rectangle, as the hit test sees it; what lies over it takes the tap.
    return StateOf(object).rect.Center();
  }
  Camera* camera = Camera::Live(scene);
  if (!camera) throw ConsoleError("no live camera to tap " + name + " through");
  Vector2 point = camera->WorldToScreenPoint(object.position());
  // Written as a negated range, so a coordinate that is not a number is refused too; points
  // exactly on the edge count as on the screen.
  if (!(point.x >= 0 && point.x <= kScreenWidth && point.y >= 0 && point.y <= kScreenHeight))
    throw ConsoleError(name + " is off the screen (at " + ConsoleValues::Number(point.x) + ", " +
                       ConsoleValues::Number(point.y) + ")");
  return point;
}

void Console::TapAtCommand(Line& line) {
  const std::string usage = "tapat X Y";
  // Braces make C++ evaluate the two reads from left to right, so the first word is X. In the
  // parentheses of a function call that order would not be guaranteed.
  Vector2 point{static_cast<float>(line.Number("X", usage)), static_cast<float>(line.Number("Y", usage))};
  line.End(usage);
  engine_.input().PointerDown(point);
  engine_.input().PointerUp(point);
}

void Console::DragCommand(Line& line) {
  Press(line, "drag X0 Y0 X1 Y1 [FRAMES]", true);
}

// Unlike drag, this leaves the pointer down at the end point, so later commands can run frames or
// look at the game in the middle of a gesture; release ends it.
void Console::HoldCommand(Line& line) {
  Press(line, "hold X0 Y0 X1 Y1 [FRAMES]", false);
}

void Console::ReleaseCommand(Line& line) {
  line.End("release");
  Input& input = engine_.input();
  // Lifts the pointer where it was last reported, so after a hold it comes up at the end point of
  // that hold.
  input.PointerUp(input.pointerPosition());
}

void Console::Press(Line& line, const std::string& usage, bool release) {
  float x0 = static_cast<float>(line.Number("X0", usage));
  float y0 = static_cast<float>(line.Number("Y0", usage));
  float x1 = static_cast<float>(line.Number("X1", usage));
  float y1 = static_cast<float>(line.Number("Y1", usage));
  double frames = line.NumberOr(10, "the number of frames");
  line.End(usage);
  // At least one step is needed, because the pointer reaches its end point only in the last step
  // of the loop below.
  if (frames < 1 || frames > kMostFrames || frames != std::floor(frames))
    throw ConsoleError("the number of frames must be a whole number from 1 to " + FormatInt(kMostFrames));
  Input& input = engine_.input();
  input.PointerDown({x0, y0});
  // The press gets a frame of its own, so the map sees where the finger went down before it moves.
  Frame(kDefaultFrameTime);
  // Starts at 1, as the press already stood at the start point. "drag 0 0 100 0 4" moves to x 25,
  // 50, 75 and 100, which with the frame of the press makes five frames. The last step has t equal
  // to 1 and so lands on the end.
  for (double i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i / frames);
    input.PointerMove({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
    Frame(kDefaultFrameTime);
  }
  if (release) input.PointerUp({x1, y1});
}

void Console::TypeCommand(Line& line) {
  const std::string usage = "type NAME TEXT";
  std::string name = line.Name(usage);
  std::string written = line.Rest();
  if (written.empty()) throw ConsoleError("missing argument: " + usage);
  std::string text = written;
  // Text without quotes is submitted as written, with the blanks around it trimmed. The quoted
  // form can keep such blanks, and a bare pair of quotes gives an empty text, which the check
  // above would otherwise refuse as missing.
  if (written[0] == '"') {
    try {
      text = ReadJsonString(written);
    } catch (const JsonReadError&) {
      throw ConsoleError(written + " is not a valid JSON string");
    }
  }
  TextField* field = NamedObject(engine_.scene(), name).GetComponent<TextField>();
  if (!field) throw ConsoleError(name + " has no TextField");
  field->Submit(text);
}

void Console::HeardCommand(Line& line) {
  line.End("heard");
  if (!heard_) throw ConsoleError("heard needs the silent sound output of a --headless run");
  Print(ConsoleValues::QuoteAll(heard_->TakeHeard()));
}

void Console::NoticesCommand(Line& line) {
  line.End("notices");
  Print(ConsoleValues::QuoteAll(NoticeLog::TakeNew()));
}

void Console::LogCommand(Line& line) {
  line.End("log");
  Print(ConsoleValues::QuoteAll(Log::TakeNew()));
}

void Console::SettingsCommand(Line& line) {
  const std::string usage = "settings get KEY | settings set KEY VALUE";
  std::string action = line.Word();
  if (action == "get") {
    std::string key = line.Name(usage);
    line.End(usage);
    Print(Settings::GetJson(key));
  } else if (action == "set") {
    std::string key = line.Name(usage);
    // The value is everything left on the line and is handed on unparsed; what SetFromJson throws
    // for a bad one becomes the command's error line through Attempt.
    std::string value = line.Rest();
    if (value.empty()) throw ConsoleError("missing argument: " + usage);
    Settings::SetFromJson(key, value);
  } else {
    throw ConsoleError((action.empty() ? "missing argument" : "unknown settings action " + action) + ": " +
                       usage);
  }
}

void Console::ScreenshotCommand(Line& line) {
  const std::string usage = "screenshot FILE";
  std::string file = line.Name(usage);
  line.End(usage);
  std::string error;
  if (!platform_) throw ConsoleError("screenshot " + file + ": nothing here draws pictures");
  // While a replay is being watched, the picture comes from the watch and not from the engine's
  // own scene.
  if (!platform_->SaveScreenshot(watch_->watching() ? watch_->Picture() : BuildDrawList(engine_.scene()),
                                 file, error))
    throw ConsoleError("screenshot " + file + ": " + error);
}

void Console::HistoryCommand(Line& line) {
  line.End("history");
  Print(ConsoleReports::History());
}

void Console::DecisionsCommand(Line& line) {
  line.End("decisions");
  Print(ConsoleReports::Decisions());
}

void Console::OddsCommand(Line& line) {
  line.End("odds");
  Print(ConsoleReports::Odds());
}

void Console::DailyCommand(Line& line) {
  const std::string usage = "daily YYYY-MM-DD";
  const std::string date = line.Name(usage);
  line.End(usage);
  // The date is checked before any scene is loaded, so a day that does not exist leaves the
  // running game alone.
  const std::optional<uint32_t> seed = GameSeed::OfDate(date);
  if (!seed) throw ConsoleError("no such day " + ConsoleValues::Quote(date) + " (usage: " + usage + ")");
  std::string error;
  // The new-game record comes with the menu; a script may start a daily game without one.
  if (!GameManager::instance && !engine_.LoadSceneNow("MainMenu", error)) throw ConsoleError(error);
  // Read again after the load above, since loading the menu is what may have set it; it can still
  // be null.
  GameManager* record = GameManager::instance;
  if (!record) throw ConsoleError("no new-game record (GameManager.instance is none)");
  // The order matters: the date and the code go on the record first, then the new game is seeded,
  // and only then is the Sandbox scene loaded.
  record->dailyDate = date;
  record->seedCode = GameSeed::CodeOf(*seed);
  GameSeed::SeedNewGame();
  if (!engine_.LoadSceneNow("Sandbox", error)) throw ConsoleError(error);
}

void Console::AchievementsCommand(Line& line) {
  line.End("achievements");
  Print(ConsoleReports::Achievements());
}

void Console::ScoreCommand(Line& line) {
  line.End("score");
  Print(ConsoleReports::Score());
}

void Console::SaveCommand(Line& line) {
  const std::string usage = "save FILE";
  std::string file = line.Name(usage);
  line.End(usage);
  std::string error;
  if (!SavedGames::Save(engine_, file, error)) throw ConsoleError("save " + file + ": " + error);
}

void Console::LoadCommand(Line& line) {
  const std::string usage = "load FILE";
  std::string file = line.Name(usage);
  line.End(usage);
  Load(file);
}

// Shared by the load command and LoadFile. It throws on failure, so it has to be called inside
// Attempt.
void Console::Load(const std::string& path) {
  std::string error;
  if (!SavedGames::Load(engine_, path, error)) throw ConsoleError("load " + error);
}

void Console::ReplayCommand(Line& line) {
  const std::string usage = "replay FILE";
  std::string file = line.Name(usage);
  line.End(usage);
  std::string error;
  GameReplay replay;
  // PlayToEnd runs only if Open succeeded, and the engine is given nothing until the whole replay
  // has played, so a file that fails here does not replace the running game.
  if (!replay.Open(SavedGames::Read(file), error) || !replay.PlayToEnd(error))
    throw ConsoleError("replay " + file + ": " + error);
  if (!SavedGames::TakeUp(engine_, replay.Result(), error))
    throw ConsoleError("replay " + file + ": " + error);
  // What the player looks at now is a copy of a game: it keeps nothing of the player's.
  engine_.ShowReplayed(true);
}

void Console::DifferencesCommand(Line& line) {
  const std::string usage = "differences FILE";
  std::string file = line.Name(usage);
  line.End(usage);
  // A dump without an indent is a single line, which keeps the answer to one line of output.
  Print(ConsoleReports::Differences(engine_, SavedGames::Read(file)).dump());
}

void Console::TakeBackCommand(Line& line) {
  line.End("takeback");
  std::string error;
  if (!engine_.TakeBack(error)) throw ConsoleError("takeback: " + error);
}

void Console::ForecastCommand(Line& line) {
  const std::string usage = "forecast SECONDS";
  double seconds = line.Number("the game seconds to look ahead", usage);
  line.End(usage);
  // Zero is allowed and asks for no time ahead.
  if (!(seconds >= 0 && seconds <= Forecast::kMostSeconds))
    throw ConsoleError("the seconds to look ahead must be from 0 to " + FormatInt(Forecast::kMostSeconds));
  // Steps with the same frame time that run uses when none is given.
  Print(ConsoleReports::Forecast(engine_, static_cast<float>(seconds), kDefaultFrameTime));
}

}  // namespace tl
