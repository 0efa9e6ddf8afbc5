#pragma once
// The record of a game from its beginning, which a replay plays again: the
// state the scene began in (the dice, the speed and what survived the scene
// change: the new-game choices), the real time of every frame, and every
// change the player made, as a patch of the saved state. A frame during which
// the player acted (a tap, a held chest, a dragged map) is recorded as the
// patch from before the act to the end of that frame, so whatever the act
// did inside the frame comes along; the frames between are the game's own.
// So is a frame after an act that no pointer is held through (a tap, a key, a
// command): the act is the patch up to the frame's start, with where the
// pointer went down for it, and a replay runs the frame itself. The frames a
// press is held through (a dragged map, a held chest) are recorded by the
// pointer alone, what it holds and where it is each frame, and replayed by
// running them; a frame of a press that cannot be (the game changed between
// its frames, what it holds has no path of its own) and the rest of that
// press are recorded as the patch of the whole frame.
// Only the game being played keeps one; it goes into the saved game, its
// beginning as the patch from the state a fresh load of its scene gives
// (almost all of the beginning is that scene's), worked out once.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace tl {

class Engine;
class Input;

class GameRecord {
 public:
  /// Frames of the same real time, in order.
  struct Run {
    float seconds = 0;
    uint64_t count = 0;
  };
  /// A position the pointer was held at for `count` frames in a row.
  struct HeldAt {
    Vector2 at;
    uint64_t count = 1;
  };
  /// A press held through the frames from an act's `at` on: what it holds
  /// (a control, or the map object at `shape`'s path, none if empty), and
  /// where it was each frame; `wentDown`: it went down before the first.
  struct Hold {
    bool wentDown = false;
    bool onControl = false;
    std::string shape;
    std::vector<HeldAt> positions;
    uint64_t frames() const;
  };
  /// What the player changed after `at` frames; `frame`: the patch also
  /// holds the frame after it, which a replay therefore does not run.
  struct Act {
    uint64_t at = 0;
    bool frame = true;
    nlohmann::ordered_json patch;      // RFC 6902, on the saved state's document
    std::optional<Vector2> pressedAt;  // between frames: the pointer went down here for the next frame
    std::optional<Hold> held;          // between frames: the press the next frames are held through
  };

  /// Only the game being played records; copies and replays do not.
  void SetOn(bool on) { on_ = on; }
  bool on() const { return on_; }

  /// A scene was loaded: the record starts again from it.
  void Begin(const Engine& engine);
  /// The player is about to change the game (between frames).
  void BeforeInput(const Engine& engine);
  /// At the start of a frame, after a take-back or restore it does first.
  void FrameBegins(const Engine& engine, float realSeconds);
  /// At the end of a frame, before anything saves the game.
  void FrameEnded(const Engine& engine);
  /// An act since the last frame is recorded now, before the state is written.
  void Settle(const Engine& engine);
  /// A saved game taken up: its record, or none (an older game, or one whose
  /// record cannot be read, replays no more; it still plays).
  void Adopt(const nlohmann::ordered_json* saved);

  /// The record as the saved game holds it ({"beginning", "frames", "acts"}),
  /// the beginning as it is held.
  nlohmann::ordered_json ToJson() const;
  /// The same as JSON text, the beginning as its patch: the first time, the
  /// beginning's scene is loaded beside `engine` to find it; written text is
  /// kept, so a save costs only what is new.
  std::string Text(const Engine& engine) const;
  /// Puts an act's patch into `state`: each value set where it names, each
  /// member removed that it removes (if there). Throws std::runtime_error
  /// for a patch that is not one this record writes.
  static void Apply(const nlohmann::ordered_json& patch, nlohmann::ordered_json& state);
  /// Reads a saved record; false with the reason when it is not one.
  static bool FromJson(const nlohmann::ordered_json& json, GameRecord& out, std::string& error);

  bool hasBeginning() const { return !beginning_.is_null(); }
  /// {"scene", "settings": the stored settings as their file holds them (what
  /// the game read of them, such as a guide done), and either "patch": from
  /// the state of a fresh load to the beginning, or (as recorded, and as
  /// earlier games were saved) "state" (clock, dice, speed, what had
  /// started...), "statics" and "survivors": {path: saved object}}.
  const nlohmann::ordered_json& beginning() const { return beginning_; }
  /// Loads the beginning's scene into `engine` as a replay starts it (its
  /// settings first) and gives the state it has then in `fresh`.
  static bool LoadFresh(Engine& engine, const nlohmann::ordered_json& beginning,
                        nlohmann::ordered_json& fresh, std::string& error);
  /// Makes `fresh` (LoadFresh's) the state the game began in. Throws
  /// std::runtime_error for a patch that is not one this record writes.
  static void StartFrom(const nlohmann::ordered_json& beginning, nlohmann::ordered_json& fresh);
  const std::vector<Run>& frames() const { return frames_; }
  const std::vector<Act>& acts() const { return acts_; }
  uint64_t frameCount() const { return frameCount_; }

 private:
  void Clear();
  void AddFrame(float realSeconds);
  void Record(const Engine& engine, bool frame);
  void AddAct(Act act);
  void RecordHeld(const Engine& engine);
  bool HoldGoesOn(const Input& input) const;
  std::optional<Hold> HoldOf(const Engine& engine) const;
  const std::string& BeginningText(const Engine& engine) const;

  bool on_ = false;
  nlohmann::ordered_json beginning_;
  std::vector<Run> frames_;
  std::vector<Act> acts_;
  std::string actsText_;               // acts_ but a held last one as JSON, without the brackets
  bool lastHeld_ = false;              // the last act is a hold still growing, not in actsText_
  mutable std::string beginningText_;  // the beginning as saved, once worked out
  uint64_t frameCount_ = 0;
  std::optional<nlohmann::ordered_json> before_;     // the state before the player's act
  std::optional<nlohmann::ordered_json> lastAfter_;  // the state the last act left, while nothing ran since
  bool frameOpen_ = false;                           // a frame began and its act waits for its end
  uint64_t openAt_ = 0;                              // frames before the act being recorded
  // The press held now: recorded by the pointer, or (from a frame that could
  // not be) as whole frames until it is let go; none known (held since before
  // the record began): whole frames.
  enum class Holding { None, ByPointer, Whole };
  Holding holding_ = Holding::None;
};

}  // namespace tl
