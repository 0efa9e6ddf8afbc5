#pragma once
// The building-completed panel: a finished unit or a punishment, with its
// picture, opened when the game announces one.

#include <string>

#include "services/announcements.h"

namespace tl {

class UIManager;

class CompletedPresenter {
 public:
  explicit CompletedPresenter(UIManager& screen) : screen_(screen) {}

  void Listen();
  /// Shows the building-completed panel with `picture` and `text`.
  void Open(CompletedPicture picture, const std::string& text);
  /// Shows the panel as it was, for a picture the scene does not have.
  void OpenUnchanged();

 private:
  UIManager& screen_;
};

}  // namespace tl
