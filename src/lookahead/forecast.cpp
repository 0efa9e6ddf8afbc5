#include "lookahead/forecast.h"

#include <algorithm>

#include "lookahead/game_copy.h"
#include "lookahead/game_history.h"
#include "runtime/engine.h"
#include "runtime/time.h"

namespace tl {

Forecast::Forecast(const Engine& live, float seconds, float frameSeconds,
                   std::function<void(Engine& copy)> change)
    : Forecast(Snapshot::Take(live), seconds, frameSeconds, std::move(change)) {}

Forecast::Forecast(Snapshot start, float seconds, float frameSeconds,
                   std::function<void(Engine& copy)> change, std::shared_ptr<GameCopy> copy)
    : start_(std::move(start)),
      seconds_(std::clamp(seconds, 0.0f, kMostSeconds)),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 64),
      change_(std::move(change)),
      copy_(copy ? std::move(copy) : std::make_shared<GameCopy>()) {}

Forecast::~Forecast() = default;

bool Forecast::Advance(int frames) {
  if (done_) return true;
  if (!begun_) {
    // Putting the copy at the start is a piece of work of its own.
    Begin();
    return done_;
  }
  copy_->Run([&](Engine& copy) {
    for (int i = 0; i < frames && !done_; ++i) {
      copy.Frame(frameSeconds_);
      SampleDue();
    }
  });
  return done_;
}

void Forecast::Finish() {
  while (!Advance(1 << 20)) {
  }
}

void Forecast::Begin() {
  begun_ = true;
  if (!copy_->Reset(start_, error_)) {
    done_ = true;
    return;
  }
  copy_->Run([this](Engine& copy) {
    if (Time::timeScale() <= 0) Time::SetTimeScale(1);
    if (change_) change_(copy);
    startTime_ = Time::time();
  });
  done_ = seconds_ < 1;
}

void Forecast::SampleDue() {
  // A frame may cross a whole second (a large frame or a fast game): one sample
  // for each. A copy whose game has ended stands still from then on, so every
  // second left looks as it does now.
  const bool still = Time::standingStill();
  while (!done_ && (still || Time::time() - startTime_ >= nextSecond_)) {
    const NationFigures now = GameHistory::Now();
    series_.time.push_back(Time::time());
    series_.gold.push_back(now.gold);
    series_.population.push_back(now.population);
    series_.stability.push_back(now.stability);
    series_.crime.push_back(now.crime);
    ++nextSecond_;
    done_ = static_cast<float>(nextSecond_) > seconds_;
  }
}

}  // namespace tl
