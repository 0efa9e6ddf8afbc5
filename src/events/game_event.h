#pragma once
// One random event as the scene data configures it: its picture, the text
// keys of the event panel and the kind that decides its outcome.

#include <memory>
#include <string>

#include "events/event_type.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Politician;

/// Held by GameEventManager.gameEvents; slots and ActiveEvent follow it
/// through a RecordLink.
class GameEvent : public std::enable_shared_from_this<GameEvent> {
  TL_TYPE(GameEvent)

 public:
  std::string eventName;  // for the scene's readers only; never shown
  std::string eventInfo;  // text keys of the event panel
  std::string negativeText;
  std::string positiveText;
  std::string negativeButtonText;
  std::string positiveButtonText;
  Sprite eventSprite;
  Ref<Politician> politician;  // the card a Betrayal, Assassination or Dravik removes
  EventType type = EventType::Plague;

  /// The outcome of the accept button, by type; reaches the scene's managers
  /// through their `main` instances and skips a part whose manager is missing.
  /// A choice the treasury cannot pay for changes nothing but a notice.
  void AcceptEffect() const;
  /// The outcome of the decline button, refused the same way when unaffordable.
  void DeclineEffect() const;

  /// Gold the accept (true) or decline (false) choice takes; 0 when it takes none.
  float GoldCost(bool accept) const;
  /// Whether the treasury holds the choice's cost (a free choice always is).
  bool Affordable(bool accept) const;

 private:
  /// Takes the choice's cost from the treasury; false, with the notice
  /// shown and nothing taken, when the treasury holds less.
  bool Pay(bool accept) const;
  /// Frees the seat the politician was given, whoever sits there now.
  void EmptyPoliticianSlot() const;
};

}  // namespace tl
