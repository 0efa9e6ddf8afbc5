// The generator's state as saves keep it: what is written reads back to the
// same dice, the decimal text earlier games were saved with still reads, and
// text that is neither changes nothing.

#include "runtime/random.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/world.h"

namespace tl {
namespace {

std::vector<int32_t> Draws(int count) {
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1 << 30));
  return out;
}

TEST(RandomState, WrittenOrEarlierStatesGiveTheSameDice) {
  World world;
  World::Scope inWorld(world);
  Random::Seed(11);
  Draws(500);  // past the generator's first refill, in the middle of its words
  std::ostringstream decimal;
  decimal << Random::Current();
  const std::string state = Random::State();
  EXPECT_LT(state.size(), decimal.str().size() * 6 / 10) << "the state is no shorter than its decimal text";
  const std::vector<int32_t> expected = Draws(700);

  for (const std::string& saved : {state, decimal.str()}) {
    Random::Seed(99);
    ASSERT_TRUE(Random::SetState(saved));
    EXPECT_EQ(Draws(700), expected);
  }
}

TEST(RandomState, TextThatIsNoStateChangesNothing) {
  World world;
  World::Scope inWorld(world);
  Random::Seed(5);
  const std::string state = Random::State();
  const std::string cases[] = {
      "",
      "12 34",                            // too few words
      state.substr(0, state.size() - 4),  // a word cut short
      state.substr(0, 100) + "!" + state.substr(101),
      "=" + state.substr(1),
      state + "AAAA",  // more after its end
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_FALSE(Random::SetState(text));
    EXPECT_EQ(Random::State(), state);
  }
}

}  // namespace
}  // namespace tl
