/*
 * On enable, sets every object present in secretPols active or inactive by the game manager's
 * secretCharacters flag; a missing game manager counts as the flag being off.
 */
#include "events/secret_politicians_enabler.h"

#include "runtime/game_object.h"
#include "services/game_manager.h"

namespace tl {

void SecretPoliticiansEnabler::Describe(TypeBuilder<SecretPoliticiansEnabler>& t) {
  t.Field("secretPols", &SecretPoliticiansEnabler::secretPols);
}

void SecretPoliticiansEnabler::Enabled() {
  const bool shown = GameManager::instance && GameManager::instance->secretCharacters;
  for (const Ref<GameObject>& card : secretPols)
    if (GameObject* object = card.get()) object->SetActive(shown);
}

}  // namespace tl
