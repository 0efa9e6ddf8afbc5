#pragma once
// The confirmation panel that describes the policy about to be bought.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Image;
class Label;

class EconomyDecidePanel : public Component {
  TL_COMPONENT(EconomyDecidePanel)

 public:
  Ref<Label> label;
  Ref<Label> gold;
  Ref<Label> benefits;
  Ref<Image> img;
  Sprite agricultureSprite;
  Sprite industrySprite;
  Sprite technologySprite;

  /// Runs only while the panel is shown: fills it for Economy.main's policyIndex.
  void Update() override;
};

}  // namespace tl
