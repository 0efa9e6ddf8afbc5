/*
 * Ends a won game on screen: Open stops game time, writes the victory heading and text, and only
 * then shows the panel, so it never appears with its earlier words.
 */
#include "screen/end_game_panel.h"

#include "runtime/game_object.h"
#include "runtime/time.h"
#include "services/language/attributes.h"
#include "services/screen_text.h"

namespace tl {

void EndGamePanel::Describe(TypeBuilder<EndGamePanel>& t) {
  t.Field("obj", &EndGamePanel::obj)
      .Field("txt", &EndGamePanel::txt)
      .Field("title", &EndGamePanel::title)
      .Operation("Open", &EndGamePanel::Open);
}

void EndGamePanel::Open() {
  Time::StandStill();  // the victory panel shows the nation as it won
  SetText(title, Attributes::YouWin());
  SetText(txt, Localized("game_won_text"));
  if (obj) obj->SetActive(true);
}

}  // namespace tl
