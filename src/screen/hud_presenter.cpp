#include "screen/hud_presenter.h"

#include "economy/economy.h"
#include "economy/population.h"
#include "military/military.h"
#include "runtime/format.h"
#include "runtime/widgets/image.h"
#include "screen/ui_manager.h"
#include "services/game_manager.h"
#include "services/language/attributes.h"
#include "services/phrase.h"
#include "services/screen_text.h"
#include "society/stability.h"

namespace tl {

void HudPresenter::ShowLeader() {
  GameManager* record = GameManager::instance;
  if (!record) return;
  // A game started straight on the map never passed the menu, which names an unnamed party in the language.
  record->PartyNameFollowsLanguage();
  if (screen_.leaderImage) screen_.leaderImage->sprite = record->leaderSprite;
  SetText(screen_.leaderName, record->leaderName);
  SetText(screen_.partyText, record->partyName);
}

void HudPresenter::Refresh() {
  UIManager& s = screen_;
  if (const Military* army = s.military.get()) {
    SetText(s.tankCostText, Phrase::Price(army->tankCost));
    SetText(s.shipCostText, Phrase::Price(army->shipCost));
    SetText(s.planeCostText, Phrase::Price(army->planeCost));
    SetText(s.atomicCostText, Phrase::Price(army->atomCost));
    SetText(s.powerPercentageText, FormatF0(army->power));
  }
  if (const Economy* economy = Economy::main) SetText(s.goldText, FormatEven(economy->Gold()));
  if (const Population* people = Population::main)
    SetText(s.populationText, TextOf(Attributes::GetPopulationText()) + FormatF0(people->TotalPopulation()));
  if (const Stability* society = Stability::main)
    SetText(s.stabilityText, Phrase::Percent(society->stabilityPercentage));
}

}  // namespace tl
