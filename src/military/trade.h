#pragma once
// A rival territory's offer of military units for gold: the kind it holds
// most of, at a per-unit price fixed for the whole game, when it is willing.

#include <string>

#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Economy;
class Military;
class Territory;

class Trade : public Component {
  TL_COMPONENT(Trade)

 public:
  Ref<Territory> territory;    // the territory on the same object
  int32_t tradeOpenOrNot = 0;  // 1 willing, 0 not
  float randomNumber = 2;      // divisor of the offered amount: 2, 3 or 4
  float randomCost = 300;      // gold per unit, 300..599
  Ref<Military> military;
  Ref<Economy> economy;

  enum class Kind { None, Tank, Ship, Plane };
  /// What the rival would sell now: `amount` units of `kind` for `cost` gold; no kind when unwilling.
  struct Offer {
    Kind kind = Kind::None;
    int32_t amount = 0;
    float cost = 0;
    bool operator==(const Offer&) const = default;
  };
  /// The offer worked out from the rival's current counts.
  Offer WorkOutOffer() const;
  /// The offer's words: "1464 gold for 3 ships", or their refusal.
  /// The units of an offer, counted: "2 ships".
  static std::string UnitsOf(const Offer& offer);
  static std::string Wording(const Offer& offer);
  /// Whether the last offer drawn differs from one the player saw before and did not take.
  bool offerChanged() const { return offerChanged_; }

  /// A new offer was drawn for the player to look at.
  static inline Broadcast<const Trade&> offered;
  /// The player is done with the offer: taken or refused.
  static inline Broadcast<const Trade&> closed;

  /// Draws the willingness anew.
  void Dice();
  /// Draws a new divisor and puts the offer before the player.
  void InitializeTradePanel();
  /// Carries out the offer worked out from the current counts, or refuses it.
  void ApplyTrade();

  void Start() override;

 private:
  Offer seenOffer_;  // the offer the player last saw and did not take; none before
  bool offerChanged_ = false;
};

}  // namespace tl
