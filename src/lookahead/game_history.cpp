#include "lookahead/game_history.h"

#include "economy/economy.h"
#include "economy/population.h"
#include "military/military.h"
#include "runtime/time.h"
#include "society/stability.h"

namespace tl {

void GameHistory::Describe(TypeBuilder<GameHistory>& t) {
  t.Singleton("main", &GameHistory::main)
      .Field("sampleEvery", &GameHistory::sampleEvery)
      .Field("maxSamples", &GameHistory::maxSamples)
      .Field("nextSampleAt", &GameHistory::nextSampleAt)
      .Field("time", &GameHistory::time)
      .Field("gold", &GameHistory::gold)
      .Field("population", &GameHistory::population)
      .Field("stability", &GameHistory::stability)
      .Field("crime", &GameHistory::crime)
      .Field("power", &GameHistory::power);
}

NationFigures GameHistory::Now() {
  NationFigures now;
  if (Economy::main) now.gold = Economy::main->Gold();
  if (Population::main) now.population = Population::main->TotalPopulation();
  if (Stability::main) {
    now.stability = Stability::main->stabilityPercentage;
    now.crime = Stability::main->crimePercentage;
  }
  // Computed rather than read: the stored power is refreshed only by the next frame.
  if (Military::main) now.power = Military::main->ComputePower();
  return now;
}

void GameHistory::Start() {
  if (DecisionLog::main) DecisionLog::main->readFigures = &GameHistory::Now;
}

void GameHistory::Update() {
  // A long pause between frames (or a loaded game) takes one sample, not a burst.
  if (Time::time() < nextSampleAt) return;
  const float now = Time::time();
  Sample(now);
  const float step = sampleEvery > 0 ? sampleEvery : 1;
  nextSampleAt += step;
  if (nextSampleAt <= now) nextSampleAt = now + step;
}

void GameHistory::Sample(float at) {
  const NationFigures now = Now();
  time.push_back(at);
  gold.push_back(now.gold);
  population.push_back(now.population);
  stability.push_back(now.stability);
  crime.push_back(now.crime);
  power.push_back(now.power);
  if (maxSamples > 1 && time.size() > static_cast<size_t>(maxSamples)) Thin();
}

void GameHistory::Thin() {
  // Keeps the even places, so the game's first sample stays and the newest one
  // is kept whenever the count is odd; the next sample follows at the new step.
  for (std::vector<float>* series : {&time, &gold, &population, &stability, &crime, &power}) {
    size_t kept = 0;
    for (size_t i = 0; i < series->size(); i += 2) (*series)[kept++] = (*series)[i];
    series->resize(kept);
  }
  sampleEvery *= 2;
  nextSampleAt = time.back() + sampleEvery;
}

size_t GameHistory::MemoryBytes() const {
  size_t bytes = 0;
  for (const std::vector<float>* series : {&time, &gold, &population, &stability, &crime, &power})
    bytes += series->capacity() * sizeof(float);
  return bytes;
}

}  // namespace tl
