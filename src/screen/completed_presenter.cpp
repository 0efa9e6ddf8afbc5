/*
 * Opens the building-completed panel when a completion is announced. The listener passes the
 * picture and text to Open, which activates the panel and then fills in its image and label.
 */
#include "screen/completed_presenter.h"

#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "screen/ui_manager.h"
#include "services/screen_text.h"

namespace tl {

void CompletedPresenter::Listen() {
  Announcements::completed.Listen(
      screen_, [this](CompletedPicture picture, const std::string& text) { Open(picture, text); });
}

void CompletedPresenter::OpenUnchanged() {
  if (screen_.buildingCompletedPanel) screen_.buildingCompletedPanel->SetActive(true);
}

void CompletedPresenter::Open(CompletedPicture picture, const std::string& text) {
  UIManager& s = screen_;
  OpenUnchanged();
  // Indexed by the enum's number, so the order must match CompletedPicture, and a new picture
  // there needs an entry here.
  const Sprite* pictures[] = {&s.tankSprite, &s.shipSprite, &s.planeSprite, &s.atomicSprite,
                              &s.punishmentSprite};
  if (s.buildCompletedImage) s.buildCompletedImage->sprite = *pictures[static_cast<int>(picture)];
  SetText(s.buildCompletedText, text);
}

}  // namespace tl
