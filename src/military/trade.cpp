/*
 * Turns a rival's unit counts into an offer of units for gold and carries the sale out. Start
 * draws the willingness and price, and InitializeTradePanel then draws a divisor, works out the
 * terms and broadcasts them. ApplyTrade works the terms out again from the same fields instead of
 * taking them from the panel, then moves units and gold between the two sides. Each way out of it
 * raises closed.
 */
#include "military/trade.h"

#include <algorithm>

#include "economy/economy.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "military/territory.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/single_instance.h"
#include "services/audio_manager.h"
#include "services/decision_log.h"
#include "services/localized.h"
#include "services/notices.h"
#include "services/phrase.h"

namespace tl {

void Trade::Describe(TypeBuilder<Trade>& t) {
  t.Field("territory", &Trade::territory)
      .Field("tradeOpenOrNot", &Trade::tradeOpenOrNot)
      .Field("randomNumber", &Trade::randomNumber)
      .Field("randomCost", &Trade::randomCost)
      .Field("military", &Trade::military)
      .Field("economy", &Trade::economy)
      .Operation("Dice", &Trade::Dice)
      .Operation("InitializeTradePanel", &Trade::InitializeTradePanel)
      .Operation("ApplyTrade", &Trade::ApplyTrade);
}

namespace {

// A whole number from `low` to `high`, both included.
int32_t DrawBetween(int32_t low, int32_t high) {
  // The upper end is raised by one so that it can be drawn: 2 to 4 asks for Range(2, 5).
  return Random::Range(low, high + 1);
}

}  // namespace

void Trade::Start() {
  ReachMains(military, economy);
  territory = gameObject()->GetComponent<Territory>();
  tradeOpenOrNot = DrawBetween(0, 1);
  // Drawn here alone; neither Dice nor a look at the panel changes the price.
  randomCost = static_cast<float>(DrawBetween(300, 599));
}

void Trade::Dice() {
  tradeOpenOrNot = DrawBetween(0, 1);
}

Trade::Offer Trade::WorkOutOffer() const {
  Offer offer;
  // Without a territory the kind stays None, which callers treat as no offer.
  if (!territory) return offer;
  const Territory& rival = *territory;
  const int32_t most = std::max({rival.enemyTankCount, rival.enemyShipCount, rival.enemyAirplaneCount});
  // With 10 as the largest count and a divisor of 3, 4.33 rounds to 4 units; at 350 gold each that
  // costs 1400.
  offer.amount = static_cast<int32_t>(RoundToEven(static_cast<float>(most) / randomNumber + 1));
  if (tradeOpenOrNot == 1) {
    // Ties go to tanks, then ships.
    if (most == rival.enemyTankCount)
      offer.kind = Kind::Tank;
    else if (most == rival.enemyShipCount)
      offer.kind = Kind::Ship;
    else
      offer.kind = Kind::Plane;
  }
  // Amount and cost are filled in even when the rival is unwilling, so only the kind tells whether
  // there is an offer.
  offer.cost = randomCost * static_cast<float>(offer.amount);
  return offer;
}

// Any kind but Tank or Ship gets the plane words, so Wording deals with None first.
std::string Trade::UnitsOf(const Offer& offer) {
  const bool tank = offer.kind == Kind::Tank, ship = offer.kind == Kind::Ship;
  const char* one = tank ? "units_tank_one" : ship ? "units_ship_one" : "units_plane_one";
  const char* other = tank ? "units_tank_other" : ship ? "units_ship_other" : "units_plane_other";
  return Phrase::Count(offer.amount, one, other);
}

std::string Trade::Wording(const Offer& offer) {
  if (offer.kind == Kind::None) return Localized("no_trade");
  return Phrase::Fill("trade_offer", {FormatPlain(offer.cost), UnitsOf(offer)});
}

void Trade::InitializeTradePanel() {
  // Must come before WorkOutOffer, which divides by it.
  randomNumber = static_cast<float>(DrawBetween(2, 4));
  const Offer offer = WorkOutOffer();
  // The terms are drawn anew at every look; a player who comes back for the
  // old ones should be told, not left to wonder.
  offerChanged_ = seenOffer_.kind != Kind::None && offer.kind != Kind::None && !(offer == seenOffer_);
  // Stored only after the comparison above, and before the broadcast so listeners find both fields
  // up to date.
  seenOffer_ = offer;
  offered.Raise(*this);
}

void Trade::ApplyTrade() {
  auto refuse = [this](const char* key) {
    Notices::Show(key);
    closed.Raise(*this);
  };
  if (CombatManager::main && CombatManager::main->armyGoingToTarget) return refuse("no_trade_war");
  const Offer offer = WorkOutOffer();
  // Also catches a missing territory, so the dereference further down needs no check of its own.
  if (offer.kind == Kind::None) return refuse("no_trade_want");
  if (!economy || !military) {
    Log::Error("Trade: no economy or military to trade with");
    return closed.Raise(*this);
  }
  // Gold equal to the cost is enough. This is the last check, so a refusal leaves counts and gold
  // untouched.
  if (economy->Gold() < offer.cost) return refuse("no_gold_error");

  DecisionLog::Before();
  Territory& rival = *territory;
  switch (offer.kind) {
    case Kind::Tank:
      rival.enemyTankCount -= offer.amount;
      military->tankCount += offer.amount;
      break;
    case Kind::Ship:
      rival.enemyShipCount -= offer.amount;
      military->shipCount += offer.amount;
      break;
    case Kind::Plane:
      rival.enemyAirplaneCount -= offer.amount;
      military->planeCount += offer.amount;
      break;
    case Kind::None:
      break;
  }
  economy->SetGold(economy->Gold() - offer.cost);
  Notices::Clear();  // earlier refusals no longer hold
  // A deal made is said, in the same words as the offer, so a tap on Buy is never met by silence.
  if (const std::string done = Phrase::Fill("trade_done", {FormatPlain(offer.cost), UnitsOf(offer)});
      !done.empty())
    Notices::ShowText(done);
  rival.enemyMoney += offer.cost;
  // Redraws the willingness only; the divisor stays until the panel is next opened.
  Dice();
  seenOffer_ = {};  // what comes next is a new deal, not a changed one
  closed.Raise(*this);
  AudioManager::PlayOnMain("Coin");
  DecisionLog::Note(DecisionKind::Trade, rival.enemyTerritoryName);
}

}  // namespace tl
