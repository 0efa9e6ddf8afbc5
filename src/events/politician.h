#pragma once
// A politician's card on the politicians' screen: taking the politician
// seats the card in the first open slot and applies its effect.

#include "events/politician_effect.h"
#include "runtime/component.h"
#include "runtime/data_assets.h"
#include "runtime/ref.h"

namespace tl {

class Slot;

class Politician : public Component {
  TL_COMPONENT(Politician)

 public:
  AssetRef<PoliticianEffect> effect;  // scene data: the asset's name
  Ref<Slot> politiciansSlot;          // where the card was seated; never cleared
  /// The card can be taken into office; seating it takes it off the market.
  bool available = true;

  /// Takes the politician into office: the first open, empty slot in scene
  /// order gets the card; the effect applies either way.
  void CheckForSlots();
  void ChangeButton(bool state);
};

}  // namespace tl
