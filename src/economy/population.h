#pragma once
// The nation's head count and how fast it grows.

#include "runtime/component.h"

namespace tl {

class Population : public Component {
  TL_COMPONENT(Population)

 public:
  /// The scene's single population; set when created, cleared when removed.
  static inline Population* main = nullptr;

  /// People (fractions allowed). Writing never stores less than 0, and once
  /// the population is 0 it stays 0 whatever is written.
  float TotalPopulation() const { return _totalPopulation; }
  void SetTotalPopulation(float value);

  /// People added per second; may be negative. Capped at kMaxGrowthRate each frame.
  float populationGrowthRate = 0;

  static constexpr float kMaxGrowthRate = 70;

  void Created() override;
  void Removed() override;
  void Start() override;
  void Update() override;
  /// One frame of growth: cap the rate, then add rate x frame time.
  void PopulationGrowth();

 private:
  float _totalPopulation = 0;
};

}  // namespace tl
