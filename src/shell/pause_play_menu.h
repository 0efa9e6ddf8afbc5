#pragma once
// The in-game control panel: game speed, the two volumes and leaving the game.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Slider;

class PausePlayMenu : public Component {
  TL_COMPONENT(PausePlayMenu)

 public:
  Ref<Slider> audioSlider;  // sound effects volume
  Ref<Slider> musicSlider;

  /// 0 pauses, 1 is normal speed, larger runs faster.
  void ChangeTimeScale(int i);
  /// Leaves for the named scene at the next frame; the speed stays as it is.
  void GoToScene(const std::string& s);
  void ChangeAudioConfig(float f);
  void ChangeMusicConfig(float f);

  void Start() override;
};

}  // namespace tl
