/*
 * Turns the outcome of a battle into the words and picture of the summary. Created subscribes to
 * the fought signal shared by the combat managers, and ShowSummary then writes the heading, the
 * picture, the line on who fell and the list of changes. Nothing here opens or closes a panel: the
 * code only fills widgets, so the summary holds the last battle heard.
 */
#include "screen/combat_screen.h"

#include <string>

#include "military/territory.h"
#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/language/attributes.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void CombatScreen::Describe(TypeBuilder<CombatScreen>& t) {
  t.ScreenOf<CombatManager>()
      .Field("winOrLossImage", &CombatScreen::winOrLossImage)
      .Field("winOrLossText", &CombatScreen::winOrLossText)
      .Field("whoDestroyed", &CombatScreen::whoDestroyed)
      .Field("casualities", &CombatScreen::casualities)
      .Field("winSprite", &CombatScreen::winSprite)
      .Field("loseSprite", &CombatScreen::loseSprite);
}

void CombatScreen::Created() {
  // From creation: a screen that starts hidden still hears its battles.
  CombatManager::fought.Listen(
      *this, [this](const CombatManager& combat, const CombatManager::BattleSummary& summary) {
        // The signal is static, so battles of other managers arrive here too; only the one on this
        // screen's own object is shown.
        if (&combat == gameObject()->GetComponent<CombatManager>()) ShowSummary(summary);
      });
}

void CombatScreen::ShowSummary(const CombatManager::BattleSummary& summary) {
  // A null conquered means the battle was lost. The last branch below reads the conquered
  // territory's name, so it must stay behind the test of won.
  const bool won = summary.conquered != nullptr;
  SetText(winOrLossText, won ? Attributes::YouWin() : Attributes::YouLose());
  if (winOrLossImage) winOrLossImage->sprite = won ? winSprite : loseSprite;
  if (!won)
    SetText(whoDestroyed, Localized("big_damage"));
  else if (summary.capital)
    SetText(whoDestroyed, Localized("captured_rias_capital"));
  else
    SetText(whoDestroyed, summary.conquered->enemyTerritoryName + " " + Localized("is_destroyed"));

  // Every line signed, gains as well as losses, so a summary reads the same either way.
  const std::string lines[] = {
      Phrase::Fill("summary_stability", {Phrase::Signed(static_cast<float>(summary.changes.stability))}),
      Phrase::Fill("summary_population", {Phrase::Signed(summary.changes.population)}),
      Phrase::Fill("summary_gold", {Phrase::Signed(summary.changes.gold)}),
      Phrase::SignedCount(summary.changes.soldier, "units_soldier_one", "units_soldier_other"),
      Phrase::SignedCount(static_cast<float>(summary.changes.tank), "units_tank_one", "units_tank_other"),
      Phrase::SignedCount(static_cast<float>(summary.changes.ship), "units_ship_one", "units_ship_other"),
      Phrase::SignedCount(static_cast<float>(summary.changes.plane), "units_plane_one", "units_plane_other"),
      Phrase::SignedCount(static_cast<float>(summary.changes.atomic), "units_atomic_one",
                          "units_atomic_other"),
  };
  // The line break goes in front of each line but the first, so the text has no blank line at
  // either end.
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  SetText(casualities, text);
}

}  // namespace tl
