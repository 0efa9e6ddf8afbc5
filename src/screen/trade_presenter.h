#pragma once
// The trade panel: filled with a rival's offer when one is drawn, closed when
// the player is done with it.

namespace tl {

class Trade;
class UIManager;

class TradePresenter {
 public:
  explicit TradePresenter(UIManager& screen) : screen_(screen) {}

  void Listen();

 private:
  void ShowOffer(const Trade& trade);

  UIManager& screen_;
};

}  // namespace tl
