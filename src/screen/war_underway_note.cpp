/*
 * Each frame, matches the note's text and the visibility of the listed objects to whether our army
 * is marching.
 */
#include "screen/war_underway_note.h"

#include "military/combat_manager.h"
#include "military/territory.h"
#include "runtime/game_object.h"
#include "runtime/widgets/label.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void WarUnderwayNote::Describe(TypeBuilder<WarUnderwayNote>& t) {
  t.Field("text", &WarUnderwayNote::text)
      .Field("key", &WarUnderwayNote::key)
      .Field("hides", &WarUnderwayNote::hides);
}

void WarUnderwayNote::Update() {
  const CombatManager* war = CombatManager::main.get();
  const bool marching = war && war->armyGoingToTarget;
  const Territory* target = marching ? war->_target.get() : nullptr;
  SetText(text, marching ? Phrase::Fill(key, {target ? target->enemyTerritoryName : ""}) : "");
  // An object is switched only when its own flag is out of step with the march. One hidden
  // elsewhere is therefore shown again at the next update while no army marches.
  for (const Ref<GameObject>& object : hides)
    if (GameObject* o = object.get(); o && o->active() == marching) o->SetActive(!marching);
}

}  // namespace tl
