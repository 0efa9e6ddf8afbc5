#pragma once
// Game time: the frame time is the elapsed real time times the game speed.

#include <cstdint>

#include "runtime/type_builder.h"

namespace tl {

class Time {
 public:
  static constexpr const char* kTypeName = "Time";
  static void Describe(TypeBuilder<Time>& t) {
    t.StaticService()
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("time", &Time::time, static_cast<void (*)(float)>(nullptr))
        .StaticProperty("deltaTime", &Time::deltaTime, static_cast<void (*)(float)>(nullptr));
  }

  /// Seconds of game time of the current frame (0 while paused).
  static float deltaTime() { return deltaTime_; }
  /// Seconds of real time of the current frame.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// The game speed: 0 pauses, 1 is normal, larger runs faster.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Game seconds since the scene was loaded.
  static float time() { return time_; }

  /// Frames begun since the program started.
  static uint64_t frameCount() { return frameCount_; }
  /// True while the engine runs the steps of frame `frameCount()`; false
  /// between frames, where taps and console commands run.
  static bool inFrame() { return inFrame_; }

  /// Called by the engine at the start of each frame.
  static void BeginFrame(float realSeconds) {
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    inFrame_ = true;
  }
  /// Called by the engine when the frame's steps are done.
  static void EndFrame() { inFrame_ = false; }
  static void ResetSceneClock() { time_ = 0; }
  /// The clock of a saved game taken up again.
  static void SetSceneClock(float seconds, float frameSeconds) {
    time_ = seconds;
    deltaTime_ = frameSeconds;
  }
  /// Everything the clock holds, to set aside while a copy of the game runs
  /// on the same clock and to put back after.
  struct Saved {
    float deltaTime, unscaledDeltaTime, timeScale, time;
    uint64_t frameCount;
    bool inFrame;
  };
  static Saved Save() { return {deltaTime_, unscaledDeltaTime_, timeScale_, time_, frameCount_, inFrame_}; }
  static void Load(const Saved& s) {
    deltaTime_ = s.deltaTime;
    unscaledDeltaTime_ = s.unscaledDeltaTime;
    timeScale_ = s.timeScale;
    time_ = s.time;
    frameCount_ = s.frameCount;
    inFrame_ = s.inFrame;
  }
  /// A new run: normal speed, clock at zero.
  static void Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = 0;
    timeScale_ = 1;
  }

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float time_ = 0;
  static inline uint64_t frameCount_ = 0;
  static inline bool inFrame_ = false;
};

}  // namespace tl
