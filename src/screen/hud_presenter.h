#pragma once
// The head-up display: treasury, population, stability, power and unit prices
// refreshed every frame from the game, and the leader from the new-game record.

#include <cstdint>
#include <utility>

#include "screen/shown_label.h"

namespace tl {

class UIManager;

class HudPresenter {
 public:
  explicit HudPresenter(UIManager& screen) : screen_(screen) {}

  /// The leader's portrait, name and party, once the scene starts.
  void ShowLeader();
  /// Every figure of the display as the game has it now.
  void Refresh();

 private:
  // Keyed on the words' revision and the figure shown.
  using Worded = std::pair<uint64_t, float>;
  UIManager& screen_;
  ShownLabel<std::pair<uint64_t, int32_t>> prices_[4];  // tank, ship, plane, atomic weapon
  ShownLabel<float> power_, gold_;
  ShownLabel<uint64_t> party_;  // keyed on the words' revision: an unnamed party follows the language
  ShownLabel<Worded> population_, stability_;
};

}  // namespace tl
