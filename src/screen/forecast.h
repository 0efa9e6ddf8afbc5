#pragma once
// The game run ahead on the side: a copy made from the exact snapshot of the
// live game, with the same dice, stepped headless by the same rules, its
// gold, population, stability and crime sampled once a game second. It can
// be run all at once or a slice at a time, so a live frame never waits for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/snapshot.h"
#include "services/game_statics.h"

namespace tl {

class Engine;

/// One sample per game second, at the copy's clock (game seconds since its scene began).
struct ForecastSeries {
  std::vector<float> time, gold, population, stability, crime;
};

class Forecast {
 public:
  /// Longest forecast asked for, in game seconds.
  static constexpr float kMostSeconds = 3600;

  /// A forecast of the game in `live` as it stands, `seconds` of game time
  /// ahead, in frames of `frameSeconds` at the live game speed (normal speed
  /// while paused: a forecast is about what play brings). `change` runs on the
  /// copy before its first frame, with the copy's instances in place.
  Forecast(const Engine& live, float seconds, float frameSeconds, std::function<void()> change = {});
  /// The same from a snapshot taken earlier (several forecasts from one moment).
  Forecast(Snapshot start, float seconds, float frameSeconds, std::function<void()> change = {});
  ~Forecast();
  Forecast(const Forecast&) = delete;
  Forecast& operator=(const Forecast&) = delete;

  /// Runs up to `frames` more frames of the copy, with the live game's static
  /// state set aside meanwhile and put back after. True once it is done.
  bool Advance(int frames);
  /// Runs to the end at once.
  void Finish();

  bool done() const { return done_; }
  /// Why the copy could not be made; empty when it was.
  const std::string& error() const { return error_; }
  const ForecastSeries& series() const { return series_; }

 private:
  void Begin();
  void SampleDue();

  Snapshot start_;
  float seconds_;
  float frameSeconds_;
  std::function<void()> change_;
  SilentAudioOutput audio_;
  std::unique_ptr<Engine> copy_;
  GameStatics own_;  // the copy's static state while the live game's is in place
  bool begun_ = false;
  bool done_ = false;
  float startTime_ = 0;
  int nextSecond_ = 1;
  ForecastSeries series_;
  std::string error_;
};

}  // namespace tl
