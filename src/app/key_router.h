#pragma once
// What the keyboard does in the windowed game: the console panel first, then
// a text field being typed in, then the game's own keys (Space pauses and
// resumes, 1 to 3 set the speed, Escape opens the pause panel, pausing, or goes back).

#include "runtime/platform.h"

namespace tl {

class ConsoleOverlay;
class Engine;

class KeyRouter : public KeyboardSink {
 public:
  KeyRouter(Engine& engine, ConsoleOverlay& console) : engine_(engine), console_(console) {}

  bool WantsText() const override;
  void TypeText(const std::string& utf8) override;
  void PressKey(Key key) override;

 private:
  void Pause();  // remembers the speed to go back to
  void SetSpeed(int speed);
  void Back();

  Engine& engine_;
  ConsoleOverlay& console_;
  int resumeSpeed_ = 1;  // the speed Space or closing the pause panel goes back to
};

}  // namespace tl
