#pragma once
// The forecasts a player weighs a choice with: the game as it is now and one
// forecast for each alternative (a bar's new value, buying a policy, accepting
// or declining an event), all from the same moment and run one after another
// on one kept copy of the game, a little every live frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lookahead/forecast.h"
#include "runtime/component.h"
#include "runtime/snapshot.h"

namespace tl {

class Engine;
class GameCopy;

/// How far and how finely forecasts look ahead, and how much of each live
/// frame they may take (scene data of the components that forecast).
struct ForecastPace {
  TL_TYPE(ForecastPace)

 public:
  float seconds = 60;            // game seconds ahead
  float frameSeconds = 0.0625f;  // the copy's frame time
  int32_t framesPerPiece = 48;   // copy frames between looks at the clock
  float sliceMilliseconds = 6;   // wall time the copy may take in each live frame
};

class ForecastSet {
 public:
  /// One way to go: `key` tells alternatives apart (a new key means a new
  /// forecast), `change` makes the choice on the copy before its first frame.
  struct Alternative {
    std::string key;
    std::function<void(Engine& copy)> change;
  };

  ForecastSet();
  ~ForecastSet();
  ForecastSet(const ForecastSet&) = delete;
  ForecastSet& operator=(const ForecastSet&) = delete;

  /// Takes the moment from the live game, between frames, and starts the
  /// forecast of the game as it is; the snapshot is read beside the frame.
  void Begin(const Engine& live, const ForecastPace& pace);
  /// Drops the forecasts; the copy is kept for the next Begin.
  void End();
  /// Drops the copy as well (its scene's hooks need the live game intact).
  void Release();
  bool active() const { return moment_.has_value(); }
  /// The moment taken at Begin, while active.
  const Snapshot* moment() const { return moment_ ? &*moment_ : nullptr; }

  /// The alternatives wanted now, one for each place (the bar's one place,
  /// an event's accept and decline). A place whose key changes gets a new
  /// forecast once the one under way has finished, so a moving finger sees
  /// a steady run of finished forecasts rather than none.
  void Weigh(std::vector<Alternative> alternatives);
  /// Runs the copy for about the pace's slice of wall time, in pieces of its
  /// frames per piece; putting the copy at the moment is a slice of its own.
  /// True when a forecast finished in it.
  bool Step();

  /// The game as it is, once finished.
  const ForecastSeries* asNow() const;
  /// The newest finished forecast of a place (perhaps for an older key).
  const ForecastSeries* alternative(size_t place) const;
  /// The key that forecast was made for.
  std::string keyOf(size_t place) const;
  /// True when the game as it is and every place wanted have finished forecasts for the keys wanted.
  bool current() const;
  /// Why a copy could not be made; empty while all is well.
  std::string error() const;

 private:
  struct Made {
    std::string key;
    std::unique_ptr<Forecast> forecast;
  };
  /// The next place whose newest forecast is not for its wanted key, if any.
  std::optional<size_t> NextPlace() const;
  Forecast* Next();

  std::shared_ptr<GameCopy> copy_;
  std::optional<Snapshot> moment_;
  ForecastPace pace_;
  std::unique_ptr<Forecast> asNow_;
  std::vector<Alternative> wanted_;
  std::vector<Made> finished_;  // by place
  std::optional<size_t> runningPlace_;
  Made running_;
  std::string error_;
};

}  // namespace tl
