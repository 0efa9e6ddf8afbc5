#pragma once
// A small button on the map that holds a raised event until the player opens it.

#include <cstdint>

#include "events/game_event.h"
#include "runtime/component.h"
#include "runtime/record_link.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class UIManager;

class EventSlot : public Component {
  TL_COMPONENT(EventSlot)

 public:
  int32_t slotNumber = 0;   // which slots the panel's buttons empty
  Ref<Button> eventButton;  // shown only while an event waits

  RecordLink<GameEvent> CurrentEvent() const { return currentEvent; }
  void SetCurrentEvent(RecordLink<GameEvent> gameEvent) { currentEvent = std::move(gameEvent); }

  /// Puts `gameEvent` into an empty slot; a taken slot keeps its event and
  /// the fault is logged.
  void AttachEvent(RecordLink<GameEvent> gameEvent);
  /// Fills the event panel with the waiting event and makes it the active one.
  void OpenUpPanel();

  void Start() override;
  void Update() override;

 private:
  RecordLink<GameEvent> currentEvent;
  Ref<UIManager> uIManager;
};

}  // namespace tl
