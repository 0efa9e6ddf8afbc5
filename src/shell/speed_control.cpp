/*
 * Compares the game's time scale with the speed of each button on every frame and dresses the
 * button to match. Start only reports lists of different lengths, and Update then handles the
 * pairs that both lists have.
 */
#include "shell/speed_control.h"

#include <string>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/time.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"

namespace tl {

void SpeedControl::Describe(TypeBuilder<SpeedControl>& t) {
  t.Field("buttons", &SpeedControl::buttons)
      .Field("speeds", &SpeedControl::speeds)
      .Field("selectedSprite", &SpeedControl::selectedSprite)
      .Field("idleSprite", &SpeedControl::idleSprite)
      .Field("selectedTextColor", &SpeedControl::selectedTextColor)
      .Field("idleTextColor", &SpeedControl::idleTextColor);
}

void SpeedControl::Start() {
  if (buttons.size() != speeds.size())
    Log::Error("SpeedControl " + gameObject()->name + ": " + std::to_string(buttons.size()) +
               " buttons for " + std::to_string(speeds.size()) + " speeds");
}

void SpeedControl::Update() {
  const float now = Time::timeScale();
  for (size_t i = 0; i < buttons.size() && i < speeds.size(); ++i) {
    Button* button = buttons[i].get();
    // An unset button is skipped but keeps its place, so later buttons still line up with their
    // own speeds.
    if (!button) continue;
    // The match is exact: at a time scale of 2 the button for 2 is selected, while 1.5 equals no
    // whole number and leaves them all idle.
    const bool selected = static_cast<float>(speeds[i]) == now;
    if (Image* look = button->gameObject()->GetComponent<Image>())
      look->sprite = selected ? selectedSprite : idleSprite;
    if (Label* caption = button->gameObject()->GetComponentInChildren<Label>())
      caption->color = selected ? selectedTextColor : idleTextColor;
  }
}

}  // namespace tl
