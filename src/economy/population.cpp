#include "economy/population.h"

#include "runtime/time.h"

namespace tl {

void Population::Describe(TypeBuilder<Population>& t) {
  t.Singleton("main", &Population::main)
      .Field("_totalPopulation", &Population::_totalPopulation)
      .Property("TotalPopulation", &Population::TotalPopulation, &Population::SetTotalPopulation)
      .Field("populationGrowthRate", &Population::populationGrowthRate)
      .Operation("PopulationGrowth", &Population::PopulationGrowth);
}

void Population::SetTotalPopulation(float value) {
  // A nation whose people are gone stays empty.
  if (_totalPopulation > 0)
    _totalPopulation = value < 0 ? 0 : value;
  else
    _totalPopulation = 0;
}

void Population::Start() {
  // Set directly: through the property a still-empty population would stay 0.
  _totalPopulation = 10000;
  populationGrowthRate = 2;
}

void Population::Update() {
  PopulationGrowth();
}

void Population::PopulationGrowth() {
  if (populationGrowthRate > kMaxGrowthRate) populationGrowthRate = kMaxGrowthRate;
  SetTotalPopulation(TotalPopulation() + Time::deltaTime() * populationGrowthRate);
}

}  // namespace tl
