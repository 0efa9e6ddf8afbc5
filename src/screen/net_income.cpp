#include "screen/net_income.h"

#include "economy/economy.h"
#include "runtime/widgets/label.h"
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
  const float earned = Economy::main ? static_cast<float>(Economy::main->_economicGrowthPerSecond) : 0;
  const float spent = Stability::main ? Stability::main->RecruitmentCost() : 0;
  return earned - spent;
}

void NetIncome::Update() {
  if (!text) return;
  const float net = PerSecond();
  const std::string amount = Phrase::Signed(net);
  text->text = Phrase::Fill(key, {amount});
  text->color = amount == "0" ? evenColor : net > 0 ? gainColor : lossColor;
}

}  // namespace tl
