#pragma once
// Speed buttons that show which speed the game runs at: the button of the
// current speed wears the selected look, the others the plain one. The
// buttons themselves change the speed through the pause panel's operation.

#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;

class SpeedControl : public Component {
  TL_COMPONENT(SpeedControl)

 public:
  std::vector<Ref<Button>> buttons;  // one per speed, in the order of `speeds`
  std::vector<int32_t> speeds;       // the game speed each button sets
  Sprite selectedSprite;             // the look of the current speed's button
  Sprite idleSprite;                 // the look of the others
  Color selectedTextColor{0.106f, 0.141f, 0.251f, 1};
  Color idleTextColor{0.957f, 0.914f, 0.816f, 1};

  void Start() override;
  void Update() override;
};

}  // namespace tl
