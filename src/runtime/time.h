#pragma once
// Game time: the frame time is the elapsed real time times the game speed.
// The clock belongs to the world of the engine that runs it.

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "runtime/type_builder.h"
#include "runtime/world.h"

namespace tl {

/// What the clock of one world holds.
struct GameClock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  uint64_t frameCount = 0;
  bool inFrame = false;
  bool standingStill = false;  // the game has ended: no more game time passes
  bool scriptedSpeed = false;  // the speed was set by a console script, not by the player
  uint64_t load = 0;           // the load under way (Time::Loading), 0 for none
};

class Time {
 public:
  static constexpr const char* kTypeName = "Time";
  static void Describe(TypeBuilder<Time>& t) {
    t.StaticService()
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetScriptedTimeScale)
        .StaticProperty("time", &Time::TimeAsRead, static_cast<void (*)(float)>(nullptr))
        .StaticProperty("deltaTime", &Time::deltaTime, static_cast<void (*)(float)>(nullptr));
  }

  /// Seconds of game time of the current frame (0 while paused).
  static float deltaTime() { return Now().deltaTime; }
  /// Seconds of real time of the current frame.
  static float unscaledDeltaTime() { return Now().unscaledDeltaTime; }
  /// The fastest game speed: the game scene's fastest speed button. Nothing
  /// runs faster (a saved game, the console, scene data), so a frame's steps
  /// stay bounded however the speed was asked for.
  static constexpr float kFastestSpeed = 3;

  /// The game speed: 0 pauses, 1 is normal, larger runs faster.
  static float timeScale() { return Now().timeScale; }
  /// Sets the game speed, held to 0 .. kFastestSpeed (not a number pauses).
  static void SetTimeScale(float scale) {
    Now().timeScale = scale > 0 ? std::min(scale, kFastestSpeed) : 0;
    Now().scriptedSpeed = false;
  }
  /// The same for a console script: a script plays at the speed it chose, so
  /// the game does not slow it down for a warning meant for a player.
  static void SetScriptedTimeScale(float scale) {
    SetTimeScale(scale);
    Now().scriptedSpeed = true;
  }
  static bool scriptedSpeed() { return Now().scriptedSpeed; }
  /// Game seconds since the scene was loaded. A double: a float total stops
  /// taking 1/64 s steps after 2^18 s (about 73 hours) of play.
  static double time() { return Now().time; }

  /// The game has ended (a victory or a defeat shown): from now on no game
  /// time passes, this frame's included, so nothing that counts game time
  /// moves, whatever the speed. A new scene or a saved game taken up again
  /// runs again.
  static void StandStill() {
    Now().standingStill = true;
    Now().deltaTime = 0;
  }
  static bool standingStill() { return Now().standingStill; }

  /// Frames begun in this world.
  static uint64_t frameCount() { return Now().frameCount; }
  /// True while the engine runs the steps of frame `frameCount()`; false
  /// between frames, where taps and console commands run.
  static bool inFrame() { return Now().inFrame; }

  /// The load under way in this world (a saved game being taken up), 0 for
  /// none. A load is one step, as a frame is: nothing outside the game runs
  /// in it. Each load has a number of its own in the process, never reused.
  static uint64_t loadUnderWay() { return Now().load; }
  /// Marks a load under way for as long as it lives; one inside another is part of it.
  class Loading {
   public:
    Loading() : clock_(Now()), outer_(clock_.load) {
      if (!outer_) clock_.load = ++loads_;
    }
    ~Loading() { clock_.load = outer_; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

   private:
    GameClock& clock_;
    uint64_t outer_;
  };

  /// Called by the engine at the start of each frame.
  static void BeginFrame(float realSeconds) {
    GameClock& now = Now();
    now.unscaledDeltaTime = realSeconds;
    now.deltaTime = now.standingStill ? 0 : realSeconds * now.timeScale;
    now.time += now.deltaTime;
    ++now.frameCount;
    now.inFrame = true;
  }
  /// Called by the engine when the frame's steps are done.
  static void EndFrame() { Now().inFrame = false; }
  static void ResetSceneClock() {
    Now().time = 0;
    Now().standingStill = false;
  }
  /// The clock of a saved game taken up again; an ended one says so again itself.
  static void SetSceneClock(double seconds, float frameSeconds) {
    Now().time = seconds;
    Now().deltaTime = frameSeconds;
    Now().standingStill = false;
  }
  /// A new run: normal speed, clock at zero.
  static void Reset() {
    GameClock& now = Now();
    now.deltaTime = now.unscaledDeltaTime = 0;
    now.time = 0;
    now.timeScale = 1;
    now.scriptedSpeed = false;
    now.standingStill = false;
  }

 private:
  static GameClock& Now() { return *clock_; }
  // The console and scene data read the clock as their plain number kind.
  static float TimeAsRead() { return static_cast<float>(time()); }

  static inline WorldValue<GameClock> clock_;
  static inline std::atomic<uint64_t> loads_ = 0;  // loads begun in the process
};

}  // namespace tl
