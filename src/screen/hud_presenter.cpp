/*
 * Copies the game's main figures onto the labels UIManager holds. ShowLeader fills in the portrait
 * and names from the new-game record, while Refresh hands each label a key and a function that
 * builds its text. A model that is absent leaves its labels untouched.
 */
#include "screen/hud_presenter.h"

#include "economy/economy.h"
#include "economy/population.h"
#include "military/military.h"
#include "runtime/format.h"
#include "runtime/widgets/image.h"
#include "screen/ui_manager.h"
#include "services/game_manager.h"
#include "services/language/attributes.h"
#include "services/language/language.h"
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
  // Read after PartyNameFollowsLanguage above, which can change the name.
  SetText(screen_.partyText, record->partyName);
}

void HudPresenter::Refresh() {
  UIManager& s = screen_;
  // Part of the key wherever the text contains translated words, so a language switch counts as a
  // change even when the figure stands still.
  const uint64_t words = Language::Revision();
  // The language switched in the pause panel renames a party the player never named.
  if (const GameManager* record = GameManager::instance)
    party_.Show(s.partyText, words, [&] { return record->partyName; });
  if (const Military* army = s.military.get()) {
    // Labels, costs and prices_ share one order: tank, ship, plane, atomic. A new unit needs a
    // place in all three.
    const Ref<Label>* labels[] = {&s.tankCostText, &s.shipCostText, &s.planeCostText, &s.atomicCostText};
    const int32_t costs[] = {army->tankCost, army->shipCost, army->planeCost, army->atomCost};
    for (size_t i = 0; i < 4; ++i)
      prices_[i].Show(*labels[i], {words, costs[i]}, [&] { return Phrase::Price(costs[i]); });
    // Keyed on the number alone, like gold below, because the text is bare digits without words.
    power_.Show(s.powerPercentageText, army->power, [&] { return FormatF0(army->power); });
  }
  if (const Economy* economy = Economy::main) {
    const float gold = economy->Gold();
    gold_.Show(s.goldText, gold, [&] { return FormatEven(gold); });
  }
  if (const Population* people = Population::main) {
    const float total = people->TotalPopulation();
    population_.Show(s.populationText, {words, total},
                     [&] { return TextOf(Attributes::GetPopulationText()) + FormatF0(total); });
  }
  if (const Stability* society = Stability::main) {
    const float stability = society->stabilityPercentage;
    stability_.Show(s.stabilityText, {words, stability}, [&] { return Phrase::Percent(stability); });
  }
}

}  // namespace tl
