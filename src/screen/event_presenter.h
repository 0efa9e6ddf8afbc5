#pragma once
// The event panel: an opened event's picture, story and both choices.

namespace tl {

class GameEvent;
class UIManager;

class EventPresenter {
 public:
  explicit EventPresenter(UIManager& screen) : screen_(screen) {}

  void Listen();

 private:
  void Show(const GameEvent& event);

  UIManager& screen_;
};

}  // namespace tl
