#pragma once
// The nation's figures over the whole game, sampled every few seconds of
// game time for the history charts. Memory stays bounded: when the samples
// fill up, every other one is dropped and the interval doubles, so a long
// game keeps its whole span at a coarser step. The samples are declared
// state, so they are saved with the game.

#include <vector>

#include "runtime/single_instance.h"
#include "services/decision_log.h"

namespace tl {

class GameHistory : public SingleInstance<GameHistory> {
  TL_COMPONENT(GameHistory)

 public:
  float sampleEvery = 5;     // game seconds between samples; doubles each time the samples are thinned
  int32_t maxSamples = 360;  // samples kept per figure
  float nextSampleAt = 0;    // game time of the next sample

  std::vector<float> time;  // game seconds of each sample
  std::vector<float> gold;
  std::vector<float> population;
  std::vector<float> stability;  // percent
  std::vector<float> crime;      // percent
  std::vector<float> power;

  /// The figures as they stand now (zero for a manager the scene lacks).
  static NationFigures Now();
  /// Adds one sample of the figures as they stand at game time `at`.
  void Sample(float at);
  /// Bytes the samples take, for the memory figures.
  size_t MemoryBytes() const;

  void Start() override;
  void Update() override;

 private:
  void Thin();
};

}  // namespace tl
