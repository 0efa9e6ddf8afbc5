/*
 * Writes what accepting and declining the open event would cost, with the gold in hand beside
 * them, reading the event and the treasury afresh each frame and keeping no state of its own.
 */
#include "screen/event_costs.h"

#include "economy/economy.h"
#include "events/active_event.h"
#include "runtime/format.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void EventCosts::Describe(TypeBuilder<EventCosts>& t) {
  t.Field("acceptCostText", &EventCosts::acceptCostText)
      .Field("declineCostText", &EventCosts::declineCostText)
      .Field("treasuryText", &EventCosts::treasuryText)
      .Field("affordableColor", &EventCosts::affordableColor)
      .Field("unaffordableColor", &EventCosts::unaffordableColor);
}

void EventCosts::Update() {
  ShowCost(acceptCostText, true);
  ShowCost(declineCostText, false);
  SetText(treasuryText,
          Economy::main ? Phrase::Fill("event_treasury", {FormatEven(Economy::main->Gold())}) : "");
}

void EventCosts::ShowCost(const Ref<Label>& label, bool accept) const {
  if (!label) return;
  const GameEvent* event = ActiveEvent::activeGameEvent->get();
  const float cost = event ? event->GoldCost(accept) : 0;
  // With no open event, or a cost of zero or less, the text is empty; a free choice's colour still
  // follows Affordable.
  label->text = cost > 0 ? Phrase::Fill("event_cost", {FormatEven(cost)}) : "";
  label->color = event && event->Affordable(accept) ? affordableColor : unaffordableColor;
}

}  // namespace tl
