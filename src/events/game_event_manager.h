#pragma once
// The game scene's event scheduler: a countdown per event kind, raised events
// placed into the first free slot, and the event panel's two buttons.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/game_event.h"
#include "events/politician_effect.h"
#include "runtime/component.h"
#include "runtime/data_assets.h"
#include "runtime/ref.h"
#include "runtime/signal.h"

namespace tl {

class EventSlot;
class Stability;

/// Not a single instance: the one in the scene is found by a scene search.
class GameEventManager : public Component {
  TL_COMPONENT(GameEventManager)

 public:
  /// The event before the player is accepted (true) or declined (false): its
  /// outcome runs and every slot of its number empties.
  void Resolve(bool accepted);
  /// The configured events by number: 0 Betrayal, 1 Rebellion, 2 GoldOrMilitary,
  /// 3 GoldOrStability, 4 ShipWrecked, 5 PlaneWrecked, 6 Plague, 7 NewParty,
  /// 8 Assassination, 9 Football, 10 Atomic, 11 Dravik.
  std::vector<std::shared_ptr<GameEvent>> gameEvents;

  // Whole seconds; the Corvish delay is drawn from min up to max - 1.
  int32_t minTriggerTimeCorvish = 0;
  int32_t maxTriggerTimeCorvish = 0;

  // Seconds left on each countdown; they count down in place and are never restored.
  float rebellionTime = 0;
  float goldOrMilitaryTime = 0;
  float goldOrStabilityTime = 0;
  float shipWreckedTime = 0;
  float planeWreckedTime = 0;
  float plagueTime = 0;
  float newPartyTime = 0;
  float harrowTime = 0;
  float footballTime = 0;
  float atomicTime = 0;
  float dravikTime = 0;

  // The politicians the new party takes revenge on, named once in scene data
  // so a seat is told by its asset rather than by its code name.
  AssetRef<PoliticianEffect> revengeOnBram;
  AssetRef<PoliticianEffect> revengeOnKestrin;

  /// Raised when the betrayal is placed.
  Signal onEdrinCorvishActive;
  /// How many times Corvish was taken into office: each betrayal placed costs
  /// that many times its price. Kept as a number, so a saved game holds it.
  int32_t corvishCorruptions = 0;
  /// Gold each corruption takes from the treasury.
  static constexpr int32_t kCorruptionGold = 1000;
  /// What the betrayal costs when it comes: once per Corvish taken.
  void ChargeCorruption();

  /// Arms the betrayal countdown with a fresh draw, restarting one already armed.
  void TriggerCorvish();
  /// Game seconds until the armed betrayal comes.
  float CorvishTimeLeft() const { return corvishTime; }

  void Start() override;
  void Update() override;

 private:
  /// Counts one event's countdown down and places the event in a free slot once it runs out.
  void EventTrigger(bool& isHappened, float& timer, int32_t eventNumber);
  void CorvishEffect();
  void Plague();
  void StabilityAndRebellion();
  /// Fifteen seconds after the new party was turned away, the first Bram or
  /// Kestrin in office (in scene order) is killed; once only.
  void NewPartyRevenge();

  /// The first slot in array order that holds no event, or null.
  EventSlot* FreeSlot() const;
  /// Puts event `eventNumber` into `slot`; a number the list lacks is logged.
  void Place(EventSlot& slot, int32_t eventNumber);
  std::vector<Ref<EventSlot>> eventSlots;

  float corvishTime = 0;
  bool isCorvish = false;  // the betrayal countdown is armed
  bool isRebellion = false;
  bool isGoldOrMilitary = false;
  bool isGoldOrStability = false;
  bool isShipWrecked = false;
  bool isPlaneWrecked = false;
  bool isPlague = false;
  bool isNewParty = false;
  bool isHarrow = false;
  bool isFootball = false;
  bool isAtomic = false;
  bool isDravik = false;

  Ref<Stability> stability;
};

}  // namespace tl
