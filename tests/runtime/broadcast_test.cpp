/*
 * Checks that a Broadcast calls its listeners in the order they were added and stops calling those
 * whose component has been removed. Each listener is tied to a Label, which serves here just as a
 * component with a lifetime, and writes into `heard` for the test to compare.
 */
#include "runtime/broadcast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/engine_test.h"
#include "runtime/engine.h"
#include "runtime/widgets/label.h"

namespace tl {
namespace {

class BroadcastTest : public test::EngineTest {
 protected:
  Label* MakeListener(const std::string& name) {
    GameObject* object = scene().CreateObject(name, nullptr);
    Label* label = scene().AddComponent<Label>(object);
    scene().BringAlive({object});
    return label;
  }

  Broadcast<int> news;
  std::vector<std::string> heard;
};

TEST_F(BroadcastTest, ListenersHearInOrderUntilTheyAreRemoved) {
  Label* first = MakeListener("first");
  Label* second = MakeListener("second");
  news.Listen(*first, [this](int n) { heard.push_back("first " + std::to_string(n)); });
  news.Listen(*second, [this](int n) { heard.push_back("second " + std::to_string(n)); });
  news.Raise(1);

  // Nothing unsubscribes the listener by hand; removing its object is enough, so "first 2" is
  // missing from the record.
  scene().Remove(first->gameObject());
  engine.Frame(0.1f);
  news.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

TEST_F(BroadcastTest, AListenerAddedWhileHearingHearsOnlyTheNextOne) {
  Label* listener = MakeListener("listener");
  news.Listen(*listener, [this, listener](int n) {
    heard.push_back("outer " + std::to_string(n));
    // The list of listeners grows while Raise is going through it. The condition keeps the second
    // Raise from adding another inner listener.
    if (n == 1) news.Listen(*listener, [this](int m) { heard.push_back("inner " + std::to_string(m)); });
  });
  news.Raise(1);
  news.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"outer 1", "outer 2", "inner 2"}));
}

}  // namespace
}  // namespace tl
