/*
 * Shows a rival's trade offer when Trade broadcasts one, and hides the trade panel when the trade
 * closes.
 */
#include "screen/trade_presenter.h"

#include <string>

#include "military/territory.h"
#include "military/trade.h"
#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "screen/ui_manager.h"
#include "services/screen_text.h"

namespace tl {

void TradePresenter::Listen() {
  Trade::offered.Listen(screen_, [this](const Trade& trade) { ShowOffer(trade); });
  Trade::closed.Listen(screen_, [this](const Trade&) {
    if (screen_.tradePanel) screen_.tradePanel->SetActive(false);
  });
}

void TradePresenter::ShowOffer(const Trade& trade) {
  UIManager& s = screen_;
  // Worked out once, so the wording and the buy button describe the same offer.
  const Trade::Offer offer = trade.WorkOutOffer();
  std::string info = Trade::Wording(offer);
  // Nothing to buy from a rival that is not selling.
  if (s.tradeBuyButton) s.tradeBuyButton->SetActive(offer.kind != Trade::Kind::None);
  if (trade.offerChanged()) info += "\n" + Localized("trade_offer_changed");
  SetText(s.tradeInfo, info);
  // With no territory on the trade, the picture and name stay as they were, while the offer text
  // above is already new.
  if (const Territory* rival = trade.territory.get()) {
    if (s.countryImage) s.countryImage->sprite = rival->enemyTerritoryImage;
    SetText(s.countryName, rival->enemyTerritoryName);
  }
}

}  // namespace tl
