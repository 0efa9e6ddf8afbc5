#pragma once
// The war panels: the march countdown and both sides' figures, refreshed every
// frame from the selected rival and our forces; closed when the army arrives.

#include <cstdint>

#include "screen/shown_label.h"

namespace tl {

class UIManager;

class WarInfoPresenter {
 public:
  explicit WarInfoPresenter(UIManager& screen) : screen_(screen) {}

  /// Closes the march and war panels on arrival; back to our panel after a conquest.
  void Listen();
  /// The countdown and both sides' figures as they are now.
  void Refresh();
  /// Both sides' figures; kept for the scene's "InitializeWarInfo" binding.
  void ShowSides();

 private:
  void ShowCountdown();

  UIManager& screen_;
  // Numbers only: each is formatted again when the figure changes.
  ShownLabel<float> enemyPower_, enemySoldiers_, ourPower_, ourSoldiers_;
  ShownLabel<int32_t> enemyUnits_[3], ourUnits_[4];  // tanks, ships, planes (and atomic weapons)
};

}  // namespace tl
