#pragma once
// The loading screen: an animated caption while the game scene waits its
// two seconds of game time, then the game scene.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class LoadingScene : public Component {
  TL_COMPONENT(LoadingScene)

 public:
  static constexpr float kFrameSeconds = 0.5f;  // game time each caption state shows
  static constexpr float kWaitSeconds = 2.0f;   // game time before the game scene loads
  static inline const std::string nextScene = "Sandbox";

  Ref<Label> loadingText;
  /// The caption's states, shown in turn; the localized ones replace these when created.
  std::vector<std::string> texts{"Yükleniyor", "Yükleniyor.", "Yükleniyor..", "Yükleniyor..."};
  int32_t index = 0;  // the next state to show

  void Created() override;

 private:
  void ShowNextText();
};

}  // namespace tl
