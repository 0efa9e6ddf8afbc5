/*
 * Runs several forecasts from one snapshot on a single shared game copy, spread over many calls to
 * Step. Begin takes the snapshot and sets up the forecast of the unchanged game, Weigh replaces
 * the list of alternatives, and Step advances whichever forecast Next hands it. A finished
 * alternative moves from running_ to finished_, where it stays readable until a newer one for its
 * place replaces it. Weigh and Step do nothing before Begin.
 */
#include "lookahead/forecast_set.h"

#include <chrono>

#include "lookahead/game_copy.h"

namespace tl {

void ForecastPace::Describe(TypeBuilder<ForecastPace>& t) {
  t.Field("seconds", &ForecastPace::seconds)
      .Field("frameSeconds", &ForecastPace::frameSeconds)
      .Field("framesPerPiece", &ForecastPace::framesPerPiece)
      .Field("sliceMilliseconds", &ForecastPace::sliceMilliseconds);
}

ForecastSet::ForecastSet() = default;
ForecastSet::~ForecastSet() = default;

void ForecastSet::Begin(const Engine& live, const ForecastPace& pace) {
  End();
  pace_ = pace;
  moment_ = Snapshot::Take(live);
  moment_->ReadAhead();
  if (!copy_) copy_ = std::make_shared<GameCopy>();
  asNow_ = std::make_unique<Forecast>(*moment_, pace_.seconds, pace_.frameSeconds, nullptr, copy_);
}

void ForecastSet::End() {
  asNow_.reset();
  wanted_.clear();
  finished_.clear();
  runningPlace_.reset();
  running_ = {};
  error_.clear();
  moment_.reset();
}

void ForecastSet::Release() {
  // The forecasts share ownership of the copy, so they must go first for the reset below to
  // destroy it.
  End();
  copy_.reset();
}

void ForecastSet::Weigh(std::vector<Alternative> alternatives) {
  if (!moment_) return;
  wanted_ = std::move(alternatives);
  // Places that remain keep their finished forecasts even when their keys changed; NextPlace picks
  // those up by comparing keys.
  finished_.resize(wanted_.size());
}

std::optional<size_t> ForecastSet::NextPlace() const {
  for (size_t place = 0; place < wanted_.size(); ++place)
    if (!finished_[place].forecast || finished_[place].key != wanted_[place].key) return place;
  return std::nullopt;
}

Forecast* ForecastSet::Next() {
  if (asNow_ && !asNow_->done()) return asNow_.get();
  if (runningPlace_) return running_.forecast.get();
  const std::optional<size_t> place = NextPlace();
  if (!place) return nullptr;
  // The copy runs one forecast at a time: each runs to its end before another
  // starts, since starting one puts the copy at the moment again.
  runningPlace_ = place;
  running_ = {wanted_[*place].key, std::make_unique<Forecast>(*moment_, pace_.seconds, pace_.frameSeconds,
                                                              wanted_[*place].change, copy_)};
  return running_.forecast.get();
}

bool ForecastSet::Step() {
  // Until the moment is read beside the frame, the frame does not wait for it.
  if (!moment_ || !moment_->isRead() || !error_.empty()) return false;
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<float, std::milli>(pace_.sliceMilliseconds);
  bool finished = false;
  bool worked = false;
  while (Forecast* next = Next()) {
    // Putting the copy at the moment is the largest piece: it is a slice of its own.
    const bool putting = !next->begun();
    if (worked && putting) break;
    // The clock is read only after a whole piece, so a slice can overrun by one. At the default
    // pace and normal game speed a piece is 48 * 0.0625 = 3 game seconds.
    next->Advance(pace_.framesPerPiece);
    worked = true;
    if (!next->error().empty()) {
      // A failed forecast also counts as done, so leaving here keeps it out of finished_. The
      // error stops further steps until End clears it.
      error_ = next->error();
      break;
    }
    if (next->done()) {
      finished = true;
      if (next != asNow_.get() && runningPlace_ && *runningPlace_ < finished_.size()) {
        finished_[*runningPlace_] = std::move(running_);
        runningPlace_.reset();
      }
    }
    if (putting || Clock::now() >= until) break;
  }
  return finished;
}

const ForecastSeries* ForecastSet::asNow() const {
  return asNow_ && asNow_->done() ? &asNow_->series() : nullptr;
}

const ForecastSeries* ForecastSet::alternative(size_t place) const {
  if (place >= finished_.size() || !finished_[place].forecast) return nullptr;
  return &finished_[place].forecast->series();
}

std::string ForecastSet::keyOf(size_t place) const {
  return place < finished_.size() ? finished_[place].key : std::string();
}

bool ForecastSet::current() const {
  // With A finished, B running and A wanted again, NextPlace finds nothing, yet the set is not
  // current until B ends.
  return asNow() && !NextPlace() && !runningPlace_;
}

std::string ForecastSet::error() const {
  return error_;
}

}  // namespace tl
