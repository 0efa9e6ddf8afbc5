#pragma once
// One seat for a politician on the politicians' screen.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Politician;

class Slot : public Component {
  TL_COMPONENT(Slot)

 public:
  Ref<GameObject> nullPanel;          // shown while the seat is empty
  Ref<Politician> currentPolitician;  // none while the seat is empty
  /// The seat may take a politician. Taking one clears it, and emptying the
  /// seat again does not reopen it.
  bool isOpen = false;
  Ref<GameObject> vacantText;  // "Empty seat": the seat invites an appointment
  Ref<GameObject> closedText;  // "Seat closed": emptied by a removal and not open again
  /// A politician sat here since the seat last opened.
  bool hadPolitician = false;

  /// Seats `current` if the seat is empty: its buy button goes off and the
  /// seat closes. A taken seat keeps its politician.
  void FillSlot(Politician* current);
  void SlotIsReady();
  /// Shows the seated politician's portrait, name and bonuses, and turns
  /// their card's buy button off.
  void ShowPolitician();
  /// Empty and not open: an appointment cannot land here.
  bool closed() const { return !currentPolitician && !isOpen; }
  /// Emptied by a removal and closed since: it says so instead of inviting one.
  bool vacated() const { return closed() && hadPolitician; }

  /// A game taken up again starts from the scene's empty seats: a seated
  /// politician is shown once more.
  void Start() override;
  void Update() override;
};

}  // namespace tl
