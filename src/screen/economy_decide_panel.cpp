/*
 * Rewrites the confirmation panel each frame from the policyIndex of Economy::main, so a change of
 * policy or language appears without anyone notifying the panel. The switch picks the name,
 * benefits and picture together, and the cost and the note on the policy being replaced are then
 * read from the economy's own terms.
 */
#include "screen/economy_decide_panel.h"

#include "economy/economy.h"
#include "runtime/format.h"
#include "runtime/widgets/image.h"
#include "services/language/attributes.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void EconomyDecidePanel::Describe(TypeBuilder<EconomyDecidePanel>& t) {
  t.Field("label", &EconomyDecidePanel::label)
      .Field("gold", &EconomyDecidePanel::gold)
      .Field("benefits", &EconomyDecidePanel::benefits)
      .Field("img", &EconomyDecidePanel::img)
      .Field("agricultureSprite", &EconomyDecidePanel::agricultureSprite)
      .Field("industrySprite", &EconomyDecidePanel::industrySprite)
      .Field("technologySprite", &EconomyDecidePanel::technologySprite);
}

void EconomyDecidePanel::Update() {
  if (!Economy::main) return;
  const char* nameKey = nullptr;
  std::string benefitsText;
  const Sprite* picture = nullptr;
  switch (Economy::main->policyIndex) {
    case 0:
      nameKey = "agriculture";
      benefitsText = TextOf(Attributes::GetAgriculturalBenefits());
      picture = &agricultureSprite;
      break;
    case 1:
      nameKey = "industry";
      benefitsText = TextOf(Attributes::GetIndustryBenefits());
      picture = &industrySprite;
      break;
    case 2:
      nameKey = "technology";
      benefitsText = TextOf(Attributes::GetTechnologyBenefits());
      picture = &technologySprite;
      break;
    default:
      return;  // no policy chosen: leave the panel as it is
  }
  SetText(label, Localized(nameKey));
  SetText(gold, FormatInt(Economy::Terms(Economy::main->policyIndex).cost) + " " +
                    TextOf(Attributes::GetGoldText()));
  // Buying another policy ends the one in force: say which, and what it earned.
  const int32_t current = static_cast<int32_t>(Economy::main->_policy) - 1;
  // The stored policy counts from one and policyIndex from zero, so current is -1 while none is in
  // force. With 2 stored, current is 1: the note appears when looking at policy 0 or 2, but not at
  // 1 itself.
  if (current >= 0 && current <= 2 && current != Economy::main->policyIndex)
    benefitsText += "\n" + Phrase::Fill("policy_replaces", {Localized(Economy::Terms(current).topTextKey),
                                                            FormatInt(Economy::main->earnedRate)});
  SetText(benefits, benefitsText);
  // The pointer is set by this point, because each case assigns it and the default case has
  // already returned.
  if (img) img->sprite = *picture;
}

}  // namespace tl
