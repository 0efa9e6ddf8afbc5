// Hours of game time in the game scene with a restless player: random taps,
// drags, slider moves and speed changes, with the game's invariants checked
// after every frame. TENLANDS_SOAK_HOURS sets the game time (10 by default);
// a frame of 0.25 s at speeds up to 4 keeps the run to a few ten thousand frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "../support/temp_folder.h"
#include "app/console.h"
#include "economy/economy.h"
#include "economy/population.h"
#include "military/military.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/slider.h"
#include "society/stability.h"

namespace tl {
namespace {

double SoakHours() {
  const char* given = std::getenv("TENLANDS_SOAK_HOURS");
  double hours = given ? std::atof(given) : 10;
  return hours > 0 ? hours : 10;
}

// Why the game's state after a frame breaks an invariant, or "" when it holds.
std::string Broken() {
  std::ostringstream why;
  if (Economy* economy = Economy::main) {
    if (!(economy->Gold() >= 0)) why << "gold " << economy->Gold() << "; ";
  }
  if (Population* people = Population::main) {
    if (!(people->TotalPopulation() >= 0)) why << "population " << people->TotalPopulation() << "; ";
    if (!std::isfinite(people->populationGrowthRate))
      why << "growth rate " << people->populationGrowthRate << "; ";
  }
  if (Stability* society = Stability::main) {
    float s = society->stabilityPercentage;
    if (!(s >= 0 && s <= 100)) why << "stability " << s << "; ";
    if (std::isnan(society->crimePercentage)) why << "crime NaN; ";
    if (std::isnan(society->doctorCount) || std::isnan(society->soldierIncrease))
      why << "doctors or soldiers NaN; ";
  }
  if (Military* army = Military::main) {
    if (std::isnan(army->power) || std::isnan(army->soldierCount) || std::isnan(army->progressForBuilding))
      why << "military NaN; ";
    if (army->isBuilding && army->buildSlot == Buildings::None) why << "building with no unit on the line; ";
  }
  return why.str();
}

TEST(GameSoak, HoursOfRandomPlayKeepTheInvariants) {
  Log::SetEcho(false);
  Log::TakeNew();
  test::TempFolder temp;
  RegisterAllTypes();
  Files::SetRoots(TENLANDS_SOURCE_ASSETS, temp / "data");
  Settings::Open(temp / "data");
  Settings::SetString("lang", "English");
  Random::Seed(7);
  SilentAudioOutput audio;
  Engine engine(audio);
  std::ostringstream out;
  Console console(engine, out, &audio);
  ASSERT_TRUE(console.Execute("scene Sandbox")) << out.str();

  std::mt19937 random(2024);
  auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
  auto x = [&] { return std::uniform_int_distribution<int>(0, 1919)(random); };
  auto y = [&] { return std::uniform_int_distribution<int>(0, 1079)(random); };
  const float speeds[] = {0, 0.5f, 1, 2, 4};
  const double target = SoakHours() * 3600;
  double gameTime = 0;
  long frames = 0;
  while (gameTime < target) {
    // What a player does between frames; a command that cannot apply (a hidden
    // slider) prints an error line, which is the console's answer, not the game's fault.
    if (chance(4)) console.Execute("tapat " + std::to_string(x()) + " " + std::to_string(y()));
    if (chance(1))
      console.Execute("drag " + std::to_string(x()) + " " + std::to_string(y()) + " " + std::to_string(x()) +
                      " " + std::to_string(y()) + " 4 0.25");
    if (chance(2)) {
      auto sliders = engine.scene().FindAll<Slider>(false);
      if (!sliders.empty()) {
        Slider* slider = sliders[std::uniform_int_distribution<size_t>(0, sliders.size() - 1)(random)];
        slider->SetValue(std::uniform_real_distribution<float>(0, 1)(random));
      }
    }
    if (chance(1)) Time::SetTimeScale(speeds[std::uniform_int_distribution<int>(0, 4)(random)]);
    if (Time::timeScale() == 0 && chance(10)) Time::SetTimeScale(1);  // a pause never lasts the whole run

    engine.Frame(0.25f);
    ++frames;
    gameTime += Time::deltaTime();
    std::string broken = Broken();
    ASSERT_EQ(broken, "") << "after frame " << frames << " at game time " << gameTime << " s";
    for (const std::string& line : Log::TakeNew())
      ASSERT_NE(line.rfind("error", 0), 0u) << "after frame " << frames << ": " << line;
    audio.TakeHeard();
    out.str("");
  }
  RecordProperty("frames", std::to_string(frames));
  // Survivors too, through their hooks, so no single instance outlives the engine.
  engine.scene().RemoveAllBut({});
  Settings::Reset();
}

}  // namespace
}  // namespace tl
