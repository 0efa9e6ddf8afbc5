#pragma once
// The military screen: the forces' counts, the order buttons' prices and the
// production line's progress as they stand at the start of the frame, and the
// factory, invisible until industry is unlocked.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "military/buildings.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"
#include "screen/shown_label.h"

namespace tl {

class Image;
class Label;
class Military;

class MilitaryScreen : public Component {
  TL_COMPONENT(MilitaryScreen)

 public:
  Ref<Image> factoryImage;
  Ref<Label> soldierTxt;
  Ref<Label> tankTxt;
  Ref<Label> shipTxt;
  Ref<Label> planeTxt;
  Ref<Label> atomicTxt;
  Ref<Label> progressTxt;
  // Prices on the order buttons (tank, ship, plane, atomic), kept current
  // because politicians cut them during the game.
  std::vector<Ref<Label>> priceTxts;
  Color factoryHidden;  // the factory's colour, fully transparent (declared "first")
  Color factoryShown;   // the factory's colour, fully opaque (declared "second")

  void Start() override;
  void Update() override;

 private:
  Military* model() const;

  ShownLabel<double> soldiers_;  // keys are the numbers as shown, rounded
  ShownLabel<int32_t> counts_[4];
  ShownLabel<std::pair<int32_t, std::string>>
      prices_[4];  // by price and language: the price's words are the language's
  ShownLabel<std::pair<Buildings, std::pair<double, double>>> progress_;
};

}  // namespace tl
