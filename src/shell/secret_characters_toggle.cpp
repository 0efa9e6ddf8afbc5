/*
 * Ties a toggle to the record's secretCharacters flag: Enabled loads the flag into the toggle, and
 * StoreState writes each change back. StoreState is connected without an instance and reaches the
 * record through GameManager::instance.
 */
#include "shell/secret_characters_toggle.h"

#include "runtime/widgets/toggle.h"
#include "services/game_manager.h"

namespace tl {

void SecretCharactersToggle::Describe(TypeBuilder<SecretCharactersToggle>& t) {
  t.Field("toggle", &SecretCharactersToggle::toggle);
}

void SecretCharactersToggle::Created() {
  if (toggle) toggle->onValueChanged.Connect(&SecretCharactersToggle::StoreState);
}

void SecretCharactersToggle::Enabled() {
  if (toggle && GameManager::instance) toggle->SetIsOn(GameManager::instance->secretCharacters);
}

void SecretCharactersToggle::StoreState(const ValueList& args) {
  if (args.empty() || !GameManager::instance) return;
  // An argument that is not a bool gives null here and leaves the flag as it was.
  if (const bool* on = std::get_if<bool>(&args[0].data)) GameManager::instance->secretCharacters = *on;
}

}  // namespace tl
