#pragma once
// The game run ahead on the side: a copy made from the exact snapshot of the
// live game, with the same dice, stepped headless by the same rules, its
// gold, population, stability and crime sampled once a game second. It can
// be run all at once or a slice at a time, so a live frame never waits for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/snapshot.h"

namespace tl {

class Engine;
class GameCopy;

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
  Forecast(const Engine& live, float seconds, float frameSeconds,
           std::function<void(Engine& copy)> change = {});
  /// The same from a snapshot taken earlier (several forecasts from one moment),
  /// run on `copy` when given: a copy kept from one forecast to the next is put
  /// at the moment far faster than a new one is made. It must outlive the forecast.
  Forecast(Snapshot start, float seconds, float frameSeconds, std::function<void(Engine& copy)> change = {},
           std::shared_ptr<GameCopy> copy = {});
  ~Forecast();
  Forecast(const Forecast&) = delete;
  Forecast& operator=(const Forecast&) = delete;

  /// Runs up to `frames` more frames of the copy (the first call only puts the
  /// copy at the start), with the live game's static state set aside meanwhile
  /// and put back after. True once it is done. Forecasts sharing a copy must
  /// each run to their end before the next begins.
  bool Advance(int frames);
  /// Runs to the end at once.
  void Finish();

  bool done() const { return done_; }
  /// Whether the copy has been put at the start yet.
  bool begun() const { return begun_; }
  /// Why the copy could not be made; empty when it was.
  const std::string& error() const { return error_; }
  const ForecastSeries& series() const { return series_; }

 private:
  void Begin();
  void SampleDue();

  Snapshot start_;
  float seconds_;
  float frameSeconds_;
  std::function<void(Engine& copy)> change_;
  std::shared_ptr<GameCopy> copy_;
  bool begun_ = false;
  bool done_ = false;
  double startTime_ = 0;  // the copy's clock when it began
  int nextSecond_ = 1;
  ForecastSeries series_;
  std::string error_;
};

}  // namespace tl
