// The head count: start values, the growth cap and a population that is gone for good.

#include "economy/population.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"

namespace tl::test {
namespace {

// Steps a lone population component through frames of a chosen length and compares the head count
// with rate times seconds. SetUp runs the scene start with a zero-length frame, so each test
// begins at exactly 10000 people.
class PopulationTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    population = Add<Population>(Make("Managers"));
    BringAlive();
    Frame(1, 0);  // scene start, no time passes
  }
  Population* population = nullptr;
};

TEST_F(PopulationTest, StartsWithTenThousandGrowingByTwo) {
  EXPECT_EQ(Population::main, population);
  EXPECT_EQ(population->TotalPopulation(), 10000);
  EXPECT_EQ(population->populationGrowthRate, 2);
  Frame(1, 1.0f);
  EXPECT_EQ(population->TotalPopulation(), 10002);
}

// The cap is applied before the growth, so the first second adds 70 and not 100. Another second
// brings 10140, and a rate of -500 then leaves 9640.
TEST_F(PopulationTest, GrowthRateAboveSeventyIsLoweredAndStaysLowered) {
  population->populationGrowthRate = 100;
  Frame(1, 1.0f);
  EXPECT_EQ(population->populationGrowthRate, 70);
  EXPECT_EQ(population->TotalPopulation(), 10070);
  Frame(1, 1.0f);
  EXPECT_EQ(population->populationGrowthRate, 70);
  population->populationGrowthRate = -500;  // no lower limit
  Frame(1, 1.0f);
  EXPECT_EQ(population->populationGrowthRate, -500);
  EXPECT_EQ(population->TotalPopulation(), 9640);
}

TEST_F(PopulationTest, WritesNeverStoreLessThanZero) {
  const std::pair<float, float> writes[] = {{-1, 0}, {-0.25f, 0}, {12.5f, 12.5f}};
  for (auto [written, stored] : writes) {
    // Zero is final, so without this reset the first write would leave the population at 0 and the
    // 12.5 could not be stored.
    population->Start();  // back to 10000 people
    population->SetTotalPopulation(written);
    EXPECT_EQ(population->TotalPopulation(), stored) << written;
  }
}

// 10000 - 20000 is held at 0; after that neither a positive rate nor a direct write brings anyone
// back.
TEST_F(PopulationTest, PopulationThatReachedZeroStaysZero) {
  population->populationGrowthRate = -20000;
  Frame(1, 1.0f);
  EXPECT_EQ(population->TotalPopulation(), 0);
  population->populationGrowthRate = 50;
  Frame(4, 1.0f);
  EXPECT_EQ(population->TotalPopulation(), 0);
  population->SetTotalPopulation(5000);  // e.g. a won battle's gain
  EXPECT_EQ(population->TotalPopulation(), 0);
}

TEST_F(PopulationTest, PausedGameDoesNotGrow) {
  Time::SetTimeScale(0);
  Frame(10, 1.0f);
  EXPECT_EQ(population->TotalPopulation(), 10000);
}

}  // namespace
}  // namespace tl::test
