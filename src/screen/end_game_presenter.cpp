/*
 * Turns the announcement of a lost game into an open panel: the announced text goes into the info
 * label, under a title that is the same for every ending.
 */
#include "screen/end_game_presenter.h"

#include "runtime/game_object.h"
#include "screen/ui_manager.h"
#include "services/announcements.h"
#include "services/language/attributes.h"
#include "services/screen_text.h"

namespace tl {

void EndGamePresenter::Listen() {
  Announcements::gameLost.Listen(screen_, [this](const std::string& text) { Open(text); });
}

void EndGamePresenter::Open(const std::string& text) {
  if (screen_.endGamePanel) screen_.endGamePanel->SetActive(true);
  SetText(screen_.endGameTitle, Attributes::YouLose());
  SetText(screen_.endGameInfo, text);
}

}  // namespace tl
