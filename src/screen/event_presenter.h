#pragma once
// The event panel: an opened event's picture, story and both choices.

namespace tl {

class GameEvent;
class UIManager;

class EventPresenter {
 public:
  explicit EventPresenter(UIManager& screen) : screen_(screen) {}

  void Listen();
  /// Fills the event panel for `event` and shows it.
  void Show(const GameEvent& event);

 private:
  UIManager& screen_;
};

}  // namespace tl
