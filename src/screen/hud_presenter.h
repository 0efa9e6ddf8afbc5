#pragma once
// The head-up display: treasury, population, stability, power and unit prices
// refreshed every frame from the game, and the leader from the new-game record.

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
  UIManager& screen_;
};

}  // namespace tl
