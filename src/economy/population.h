#pragma once
// The nation's head count and how fast it grows.

#include "runtime/component.h"
#include "runtime/single_instance.h"

namespace tl {

class Population : public SingleInstance<Population> {
  TL_COMPONENT(Population)

 public:
  /// People (fractions allowed). Writing never stores less than 0, and once
  /// the population is 0 it stays 0 whatever is written.
  float TotalPopulation() const { return _totalPopulation; }
  void SetTotalPopulation(float value);

  /// People added per second; may be negative. Capped at kMaxGrowthRate each frame.
  float populationGrowthRate = 0;

  static constexpr float kMaxGrowthRate = 70;

  void Start() override;
  void Update() override;
  /// One frame of growth: cap the rate, then add rate x frame time.
  void PopulationGrowth();

 private:
  float _totalPopulation = 0;
};

}  // namespace tl
