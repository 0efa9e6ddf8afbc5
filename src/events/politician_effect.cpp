#include "events/politician_effect.h"

#include "economy/economy.h"
#include "events/game_event_manager.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "services/notices.h"
#include "services/phrase.h"
#include "society/stability.h"

namespace tl {

void PoliticianEffect::Describe(TypeBuilder<PoliticianEffect>& t) {
  t.Field("portre", &PoliticianEffect::portre)
      .Field("nameOfPolitician", &PoliticianEffect::nameOfPolitician)
      .Field("codeNamePolitician", &PoliticianEffect::codeNamePolitician)
      .Field("bonus1", &PoliticianEffect::bonus1)
      .Field("bonus2", &PoliticianEffect::bonus2);
}

int32_t CutCost(int32_t cost, int32_t divisor) {
  // Integer division rounds the cut down: 95 with divisor 10 gives 95 - 9 = 86, and a cost of 9
  // stays 9. The divisor must not be 0.
  return cost - cost / divisor;
}

namespace {

/// The manager an effect needs, or null with the wiring fault logged.
template <class T>
T* Needed(T* manager, const char* name, const std::string& codeName) {
  if (!manager) Log::Error("Politician " + codeName + ": there is no " + name + " in the scene");
  return manager;
}

/// Gold per second Corvish adds to the policy in force (5 with none).
int32_t CorvishGain() {
  const Economy* economy = Economy::main;
  const int32_t index = economy ? static_cast<int32_t>(economy->_policy) - 1 : -1;
  if (index < 0 || index > 2) return 5;
  const Economy::PolicyTerms& terms = Economy::Terms(index);
  return terms.corvishRate - terms.rate;
}

/// Says, the moment he takes office, what he brings and what he will take:
/// his theft otherwise comes unannounced. A copy of the game has no board, so
/// its notice never reaches the player.
void TellCorvishTerms(const GameEventManager& events) {
  Notices::ShowText(Phrase::Fill(
      "corvish_in_office", {std::to_string(CorvishGain()), FormatCeil(events.CorvishTimeLeft()),
                            std::to_string(GameEventManager::kCorruptionGold * events.corvishCorruptions)}));
}

}  // namespace

void PoliticianEffect::TriggerEffect(Scene& scene) const {
  const std::string& c = codeNamePolitician;
  auto military = [&] { return Needed(Military::main.get(), "Military", c); };
  auto combat = [&] { return Needed(CombatManager::main.get(), "CombatManager", c); };
  auto stability = [&] { return Needed(Stability::main.get(), "Stability", c); };

  if (c == "Miro") {
    if (Military* m = military()) m->tankCost = CutCost(m->tankCost, 10);
  } else if (c == "Olvey") {
    if (Military* m = military()) {
      m->tankCost = CutCost(m->tankCost, 10);
      m->shipCost = CutCost(m->shipCost, 10);
    }
  } else if (c == "Ronsa") {
    if (Military* m = military()) m->planeCost = CutCost(m->planeCost, 10);
  } else if (c == "Venn") {
    if (Military* m = military()) m->planeCost = CutCost(m->planeCost, 2);
  } else if (c == "Ulvane") {
    if (Military* m = military()) {
      m->shipCost = CutCost(m->shipCost, 2);
      m->tankCost = CutCost(m->tankCost, 2);
      m->planeCost = CutCost(m->planeCost, 2);
      m->SetIsUlvaneActive(true);
    }
  } else if (c == "Kestrin") {
    if (Military* m = military()) m->SetIsKestrinActive(true);
    if (Stability* s = stability()) s->stabilityPercentage += 10;
  } else if (c == "Bram") {
    if (Military* m = military()) m->bramPower = 1;
  } else if (c == "Harrow") {
    if (Stability* s = stability()) s->isHarrowActive = true;
    if (Military* m = military()) m->shipCost = CutCost(m->shipCost, 10);
  } else if (c == "Dravik") {
    if (CombatManager* w = combat()) w->SetDravikPower(2);
    if (Stability* s = stability()) s->isDravikActive = true;
  } else if (c == "Quenby") {
    if (CombatManager* w = combat()) w->SetQuenbyPower(1.5f);
  } else if (c == "Tobrin") {
    if (CombatManager* w = combat()) w->SetIsTobrinActive(true);
  } else if (c == "Fennick") {
    if (Stability* s = stability()) {
      s->doctorCount = 300000;
      s->isFennickActive = true;
    }
  } else if (c == "Corvish") {
    if (Economy* e = Needed(Economy::main.get(), "Economy", c)) e->isCorvishActive = true;
    std::vector<GameEventManager*> schedulers = scene.FindAll<GameEventManager>();
    if (GameEventManager* events =
            Needed(schedulers.empty() ? nullptr : schedulers.front(), "GameEventManager", c)) {
      events->TriggerCorvish();
      // Each Corvish taken adds his cost to every betrayal to come: two in office, two betrayals' worth.
      ++events->corvishCorruptions;
      TellCorvishTerms(*events);
    }
  }
  // Every other code name (the secret ones among them) brings no effect.
}

}  // namespace tl
