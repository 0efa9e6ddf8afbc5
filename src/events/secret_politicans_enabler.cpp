/*
 * Shows or hides the objects in secretPols on enable, following the game manager's
 * secretCharacters flag; without a game manager they are hidden, and empty references are skipped.
 */
#include "events/secret_politicans_enabler.h"

#include "runtime/game_object.h"
#include "services/game_manager.h"

namespace tl {

void SecretPoliticansEnabler::Describe(TypeBuilder<SecretPoliticansEnabler>& t) {
  t.Field("secretPols", &SecretPoliticansEnabler::secretPols);
}

void SecretPoliticansEnabler::Enabled() {
  const bool shown = GameManager::instance && GameManager::instance->secretCharacters;
  for (const Ref<GameObject>& card : secretPols)
    if (GameObject* object = card.get()) object->SetActive(shown);
}

}  // namespace tl
