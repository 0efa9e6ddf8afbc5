/*
 * Each frame the recruitment bill is taken from the economy's growth. The words are built again
 * when the language, the key or the net figure moves, while the colour is set every frame from the
 * sign remembered at the last build.
 */
#include "screen/net_income.h"

#include "economy/economy.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"
#include "services/phrase.h"
#include "society/stability.h"

namespace tl {

void NetIncome::Describe(TypeBuilder<NetIncome>& t) {
  t.ShowsOnly()
      .Field("text", &NetIncome::text)
      .Field("key", &NetIncome::key)
      .Field("gainColor", &NetIncome::gainColor)
      .Field("lossColor", &NetIncome::lossColor)
      .Field("evenColor", &NetIncome::evenColor)
      .StaticOperation("PerSecond", &NetIncome::PerSecond);
}

float NetIncome::PerSecond() {
  // A missing economy or society counts as 0 on its side.
  const float earned = Economy::main ? static_cast<float>(Economy::main->_economicGrowthPerSecond) : 0;
  const float spent = Stability::main ? Stability::main->RecruitmentCost() : 0;
  return earned - spent;
}

void NetIncome::Update() {
  if (!text) return;
  const float net = PerSecond();
  shown_.Show(text, {Language::Revision(), key, net}, [&] {
    const std::string amount = Phrase::Signed(net);
    // The sign follows the written amount, so a net as small as 0.2, if it is written "0", takes
    // the even colour.
    sign_ = amount == "0" ? 0 : net > 0 ? 1 : -1;
    return Phrase::Fill(key, {amount});
  });
  text->color = sign_ == 0 ? evenColor : sign_ > 0 ? gainColor : lossColor;
}

}  // namespace tl
