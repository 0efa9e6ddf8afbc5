/*
 * Keeps one new-game record for the run and supplies the party's default name. Created claims the
 * shared instance and Removed gives it up; Describe registers the fields by name. The party name
 * is carried over to another language only while it still equals the English default.
 */
#include "services/game_manager.h"

#include "runtime/run_instance.h"
#include "runtime/scene.h"
#include "services/language/language.h"
#include "services/screen_text.h"

namespace tl {

std::string GameManager::DefaultPartyName(const std::string& fallback) {
  const std::string name = Localized("default_party_name");
  return name.empty() ? fallback : name;
}

void GameManager::PartyNameFollowsLanguage() {
  // Asks for the English text whatever the current language is; without one, the name is left
  // alone.
  const OptText written = Language::GetKeyValue(DeviceLanguage::English, "default_party_name");
  if (written && partyName == *written) partyName = DefaultPartyName(partyName);
}

void GameManager::Describe(TypeBuilder<GameManager>& t) {
  t.Singleton("instance", &GameManager::instance)
      .Field("leaderSprite", &GameManager::leaderSprite)
      .Field("leaderName", &GameManager::leaderName)
      .Field("partyName", &GameManager::partyName)
      .Field("tankMultiplier", &GameManager::tankMultiplier)
      .Field("shipMultiplier", &GameManager::shipMultiplier)
      .Field("planeMultiplier", &GameManager::planeMultiplier)
      .Field("secretCharacters", &GameManager::secretCharacters)
      .Field("difficulty", &GameManager::difficulty)
      .Field("seedCode", &GameManager::seedCode)
      .Field("dailyDate", &GameManager::dailyDate);
}

void GameManager::Created() {
  // The record chosen earlier in the run wins over a scene's fresh copy.
  ClaimRunInstance(instance, this);
}

void GameManager::Removed() {
  // A later copy being removed must not clear the pointer to the record that stays.
  if (instance == this) instance = nullptr;
}

}  // namespace tl
