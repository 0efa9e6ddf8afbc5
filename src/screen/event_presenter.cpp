/*
 * Fills the event panel when an event opens: the listener on EventSlot hands the event to Show,
 * which sets the picture, the story and both choices.
 */
#include "screen/event_presenter.h"

#include "events/event_slot.h"
#include "events/game_event.h"
#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "screen/ui_manager.h"
#include "services/screen_text.h"

namespace tl {

void EventPresenter::Listen() {
  EventSlot::opened.Listen(screen_, [this](const GameEvent& event) { Show(event); });
}

void EventPresenter::Show(const GameEvent& event) {
  UIManager& s = screen_;
  if (s.eventImage) s.eventImage->sprite = event.eventSprite;
  // The event's strings are text keys, so the wording is looked up at the moment the event opens.
  SetText(s.eventInfo, Localized(event.eventInfo));
  SetText(s.negativeText, Localized(event.negativeText));
  SetText(s.positiveText, Localized(event.positiveText));
  SetText(s.negativeButtonText, Localized(event.negativeButtonText));
  SetText(s.positiveButtonText, Localized(event.positiveButtonText));
  // Comes last, so the panel does not open with the previous event's content.
  if (s.eventsPanel) s.eventsPanel->SetActive(true);
}

}  // namespace tl
