#pragma once
// The end-of-game panel with the ending's text, opened when the nation is lost.

#include <string>

namespace tl {

class UIManager;

class EndGamePresenter {
 public:
  explicit EndGamePresenter(UIManager& screen) : screen_(screen) {}

  void Listen();
  void Open(const std::string& text);

 private:
  UIManager& screen_;
};

}  // namespace tl
