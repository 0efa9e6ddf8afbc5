#pragma once
// The panels about rivals: a tapped rival territory's figures, filled at the
// tap and kept up to date while the panel is open, and the panel about one
// of the computer-run countries beside the map.

#include <cstdint>

namespace tl {

class Territory;
class UIManager;

class RivalPanelPresenter {
 public:
  explicit RivalPanelPresenter(UIManager& screen) : screen_(screen) {}

  /// Answers taps on the map's territories and on the countries beside it.
  void Listen();
  /// Shows the country panel: 1 and 2 are two of the countries, any other the third.
  void OpenCountry(int32_t index);
  /// Fills the rival panel for the rival region selected now, if any.
  void ShowSelected();

 private:
  void TerritoryTapped(const Territory& territory);
  void ShowTerritory(const Territory& rival);

  UIManager& screen_;
};

}  // namespace tl
