#include "app/key_router.h"

#include <cmath>

#include "app/console_overlay.h"
#include "runtime/engine.h"
#include "runtime/input.h"
#include "runtime/time.h"
#include "shell/pause_play_menu.h"

namespace tl {

bool KeyRouter::WantsText() const {
  return console_.open() || engine_.input().focusedField();
}

void KeyRouter::TypeText(const std::string& utf8) {
  if (console_.open())
    console_.TypeText(utf8);
  else
    engine_.input().TypeText(utf8);
}

void KeyRouter::PressKey(Key key) {
  if (key == Key::Backquote) {
    console_.Toggle();
    return;
  }
  if (console_.open()) {
    console_.PressKey(key);
    return;
  }
  engine_.record().BeforeInput(engine_);  // a key may pause, change the speed or close a panel
  Input& input = engine_.input();
  if (input.focusedField()) {
    // Letters, blanks and digits arrive as typed text; only the editing keys matter here.
    if (key == Key::Enter || key == Key::Escape) input.EndEdit();
    if (key == Key::Backspace) input.EraseLast();
    if (key == Key::SelectAll) input.SelectAll();
    return;
  }
  switch (key) {
    case Key::Space:
      if (Time::timeScale() > 0)
        Pause();
      else
        SetSpeed(resumeSpeed_);
      break;
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
      SetSpeed(1 + static_cast<int>(key) - static_cast<int>(Key::Digit1));
      break;
    case Key::Escape:
      Back();
      break;
    default:
      break;
  }
}

void KeyRouter::Pause() {
  if (Time::timeScale() > 0) resumeSpeed_ = std::max(1, static_cast<int>(std::lround(Time::timeScale())));
  SetSpeed(0);
}

void KeyRouter::SetSpeed(int speed) {
  // Only where the game has its speed control: pausing the menu would stall the loading screen after it.
  Scene& scene = engine_.scene();
  std::vector<PausePlayMenu*> menus = scene.FindAll<PausePlayMenu>(true);
  if (menus.empty()) return;
  PausePlayMenu* menu = menus.front();
  scene.Guard(menu, "ChangeTimeScale", [menu, speed] { menu->ChangeTimeScale(speed); });
}

void KeyRouter::Back() {
  Scene& scene = engine_.scene();
  if (GameObject* panel = scene.Find("PausePanel")) {
    // The panel tells the player the game is paused, so it stops time as its
    // HUD button does; closing it goes back to the speed from before.
    const bool opening = !panel->active();
    panel->SetActive(opening);
    if (opening)
      Pause();
    else
      SetSpeed(resumeSpeed_);
    return;
  }
  const std::vector<std::string>& scenes = engine_.sceneList();
  if (!scenes.empty() && scene.name() != scenes.front()) engine_.LoadScene(scenes.front());
}

}  // namespace tl
