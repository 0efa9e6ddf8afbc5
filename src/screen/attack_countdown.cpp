/*
 * Shows the banner while a rival offensive is marching and hides it otherwise. While it shows,
 * each Update fills the phrase afresh from the offensive and our military power.
 */
#include "screen/attack_countdown.h"

#include "military/military.h"
#include "military/rival_offensive.h"
#include "military/territory.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void AttackCountdown::Describe(TypeBuilder<AttackCountdown>& t) {
  t.Field("banner", &AttackCountdown::banner).Field("text", &AttackCountdown::text);
}

void AttackCountdown::Update() {
  const RivalOffensive* offensive = RivalOffensive::main;
  const bool show = offensive && offensive->Marching();
  // Switches the banner only when its state differs, not on each Update.
  if (banner && banner->active() != show) banner->SetActive(show);
  // The attacker and target are dereferenced below without a check, so Marching() must imply that
  // both are set.
  if (!show) return;
  // Without a Military instance our power reads as 0.
  const float ours = Military::main ? Military::main->power : 0;
  SetText(text, Phrase::Fill("attack_countdown",
                             {offensive->attacker->enemyTerritoryName, offensive->target->enemyTerritoryName,
                              FormatCeil(offensive->arrivesIn), FormatF0(ours),
                              FormatF0(offensive->attacker->enemyPower)}));
}

}  // namespace tl
