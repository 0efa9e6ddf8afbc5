#include "screen/economy_screen.h"

#include "economy/economy.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/label.h"
#include "services/language/attributes.h"
#include "services/language/language.h"
#include "services/screen_text.h"

namespace tl {

void EconomyScreen::Describe(TypeBuilder<EconomyScreen>& t) {
  t.ScreenOf<Economy>()
      .ShowsOnly()
      .Field("correctTick", &EconomyScreen::correctTick)
      .Field("econonmyButtons", &EconomyScreen::econonmyButtons)
      .Field("economyGrowthText", &EconomyScreen::economyGrowthText)
      .Field("currentEconomyPolicyTopText", &EconomyScreen::currentEconomyPolicyTopText);
}

Economy* EconomyScreen::model() const {
  return gameObject()->GetComponent<Economy>();
}

void EconomyScreen::Update() {
  const Economy* economy = model();
  if (!economy) return;
  // Earnings never fall below nothing, so the rate always carries its "+", a new game's 0 too.
  const int32_t rate = economy->earnedRate;
  const uint64_t words = Language::Revision();
  rate_.Show(economyGrowthText, {words, rate}, [&] {
    return TextOf(Attributes::GetEconomicGrowthText()) + (rate >= 0 ? "+" : "") + FormatInt(rate) +
           Localized("gold_second");
  });

  // Every frame, not only when bought: a game taken up again starts from the scene's "No policy yet".
  const int32_t index = static_cast<int32_t>(economy->_policy) - 1;
  const bool adopted[] = {economy->agricultureUnlocked, economy->industryUnlocked, economy->techUnlocked};
  for (size_t i = 0; i < 3; ++i) {
    if (adopted[i] && i < econonmyButtons.size() && econonmyButtons[i])
      econonmyButtons[i]->interactable = false;
    // One policy is in force at a time: the tick marks that one, not every one ever bought.
    const bool inForce = static_cast<int32_t>(i) == index;
    if (i < correctTick.size() && correctTick[i] && correctTick[i]->active() != inForce)
      correctTick[i]->SetActive(inForce);
    // The policy's buildings on our land, the same way.
    if (GameObject* buildings = i < economy->ambiences.size() ? economy->ambiences[i].get() : nullptr;
        buildings && buildings->active() != inForce)
      buildings->SetActive(inForce);
  }
  if (index >= 0 && index <= 2)
    policy_.Show(currentEconomyPolicyTopText, {words, index},
                 [&] { return Localized(Economy::Terms(index).topTextKey); });
}

}  // namespace tl
