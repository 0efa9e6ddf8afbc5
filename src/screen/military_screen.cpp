/*
 * Shows the army's unit counts, prices and building progress, and reveals the factory picture once
 * industry is unlocked. The figures come from the Military component on the same game object.
 * Start prepares the factory's two colours and hides it, and Update then passes each label a key
 * and a function that builds its text.
 */
#include "screen/military_screen.h"

#include <cmath>
#include <iterator>

#include "economy/economy.h"
#include "military/military.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/language/language.h"
#include "services/phrase.h"

namespace tl {

void MilitaryScreen::Describe(TypeBuilder<MilitaryScreen>& t) {
  t.ShowsOnly()
      .ScreenOf<Military>()
      .Field("factoryImage", &MilitaryScreen::factoryImage)
      .Field("soldierTxt", &MilitaryScreen::soldierTxt)
      .Field("tankTxt", &MilitaryScreen::tankTxt)
      .Field("shipTxt", &MilitaryScreen::shipTxt)
      .Field("planeTxt", &MilitaryScreen::planeTxt)
      .Field("atomicTxt", &MilitaryScreen::atomicTxt)
      .Field("progressTxt", &MilitaryScreen::progressTxt)
      .Field("priceTxts", &MilitaryScreen::priceTxts)
      .Field("first", &MilitaryScreen::factoryHidden)
      .Field("second", &MilitaryScreen::factoryShown);
}

Military* MilitaryScreen::model() const {
  // Looked up on each call and null when the object has no Military, in which case Update leaves
  // the screen as it is.
  return gameObject()->GetComponent<Military>();
}

void MilitaryScreen::Start() {
  // The factory stays invisible until industry is unlocked.
  if (!factoryImage) return;
  // The two colours differ only in alpha, so the tint set in the scene is kept.
  const Color c = factoryImage->color;
  factoryHidden = {c.r, c.g, c.b, 0};
  factoryShown = {c.r, c.g, c.b, 1};
  factoryImage->color = factoryHidden;
}

void MilitaryScreen::Update() {
  const Military* army = model();
  if (!army) return;
  // The key is rounded because the text shows whole soldiers: a change from 1204.1 to 1204.3 keeps
  // the key at 1204.
  const double soldiers = std::round(static_cast<double>(army->soldierCount));
  soldiers_.Show(soldierTxt, soldiers, [&] { return FormatF0(army->soldierCount); });
  // The three arrays, counts_, prices_ and priceTxts go by one index: tank, ship, plane, atomic.
  const Ref<Label>* countLabels[] = {&tankTxt, &shipTxt, &planeTxt, &atomicTxt};
  const int32_t counts[] = {army->tankCount, army->shipCount, army->planeCount, army->atomicCount};
  const int32_t costs[] = {army->tankCost, army->shipCost, army->planeCost, army->atomCost};
  for (size_t i = 0; i < std::size(counts); ++i) {
    counts_[i].Show(*countLabels[i], counts[i], [&] { return FormatInt(counts[i]); });
    // The price list may be shorter than the four units. Its key includes the language, since a
    // price is a worded phrase while a count is only digits.
    if (i < priceTxts.size())
      prices_[i].Show(priceTxts[i], {costs[i], Language::GetLanguage()},
                      [&] { return Phrase::Price(costs[i]); });
  }
  const Buildings slot = army->buildSlot;
  // Rounded for the same reason as the soldiers: 12.3 of 50 gives the key 12 and 50. The slot
  // joins the key so that a new building with equal points still counts as a change.
  const std::pair<double, double> points{std::round(static_cast<double>(army->progressForBuilding)),
                                         std::round(static_cast<double>(army->maxProgress))};
  progress_.Show(progressTxt, {slot, points}, [&] {
    // Nothing being built gives an empty text; otherwise the building's name stands above a line
    // such as 12/50.
    return slot == Buildings::None
               ? std::string()
               : EnumInfoOf(slot).NameOf(static_cast<int>(slot)) + "\n" +
                     FormatF0(army->progressForBuilding) + "/" + FormatF0(army->maxProgress);
  });
  // This only ever reveals the factory; nothing here hides it again after Start.
  if (factoryImage && army->economy && army->economy->industryUnlocked) factoryImage->color = factoryShown;
}

}  // namespace tl
