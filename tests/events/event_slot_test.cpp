// An event slot: holding one event, its button, and filling the event panel.

#include "events/event_slot.h"

#include <gtest/gtest.h>

#include "events_fixture.h"

namespace tl::test {
namespace {

// Exercises one slot numbered 2 together with the screen component that shows its button. An
// attached event makes the button visible in the next frame; tapping it copies the event's picture
// and texts into the panel and records event and slot number in ActiveEvent. The slot does not own
// its event, so each test keeps the shared pointer alive for as long as the event should wait.
// SetUp empties the log, so the checks see only lines from the test's own steps.
class EventSlotTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    slot = MakeSlot(2);
    BringAlive();
    Frame();  // scene start
    Log::TakeNew();
  }
  EventSlot* slot = nullptr;
};

TEST_F(EventSlotTest, ATakenSlotKeepsItsEvent) {
  auto first = Event(EventType::Football, "first");
  auto second = Event(EventType::Atomic, "second");
  slot->AttachEvent(first);
  // Attaching to a taken slot is refused with a log line and changes nothing;
  // SetCurrentEvent(nullptr) is what makes room.
  slot->AttachEvent(second);
  EXPECT_EQ(slot->CurrentEvent().get(), first.get());
  EXPECT_EQ(Log::TakeNew(), std::vector<std::string>{"error: Slot zaten dolu"});
}

TEST_F(EventSlotTest, TheButtonShowsOnlyWhileAnEventWaits) {
  GameObject* button = SlotButton(slot)->gameObject();
  EXPECT_FALSE(button->active());
  auto event = Event(EventType::Football);
  slot->AttachEvent(event);
  Frame();
  EXPECT_TRUE(button->active());
  slot->SetCurrentEvent(nullptr);
  Frame();
  EXPECT_FALSE(button->active());

  // An event whose owner drops it no longer waits anywhere.
  slot->AttachEvent(event);
  Frame();
  // The test holds the only owning pointer, so this destroys the record and the slot reads as
  // empty without being told.
  event.reset();
  Frame();
  EXPECT_FALSE(slot->CurrentEvent());
  EXPECT_FALSE(button->active());
}

TEST_F(EventSlotTest, TappingTheButtonFillsAndShowsThePanel) {
  auto event = Event(EventType::Football, "football");
  slot->AttachEvent(event);
  Frame();
  SlotButton(slot)->onClick.Fire();

  EXPECT_EQ(ActiveEvent::activeGameEvent->get(), event.get());
  // 2 is the slot's own number from SetUp. The texts below are looked up by the event's keys:
  // "e_info" gives "INFO".
  EXPECT_EQ(ActiveEvent::gameEventNumber, 2);
  EXPECT_EQ(ui->eventImage->sprite.name, "events/football");
  EXPECT_EQ(ui->eventInfo->text, "INFO");
  EXPECT_EQ(ui->positiveText->text, "YES RESULT");
  EXPECT_EQ(ui->negativeText->text, "NO RESULT");
  EXPECT_EQ(ui->positiveButtonText->text, "YES");
  EXPECT_EQ(ui->negativeButtonText->text, "NO");
  EXPECT_TRUE(ui->eventsPanel->active());
  EXPECT_TRUE(slot->CurrentEvent());  // the event waits until a panel button is tapped
}

TEST_F(EventSlotTest, OpeningAnEmptySlotOnlyLogs) {
  auto earlier = Event(EventType::Atomic, "earlier");
  // An event and a number left from an earlier opening, to show that a failed opening overwrites
  // neither.
  ActiveEvent::activeGameEvent = earlier;
  ActiveEvent::gameEventNumber = 7;
  slot->OpenUpPanel();
  EXPECT_EQ(Log::TakeNew(), std::vector<std::string>{"error: Slota dair bir event yok!"});
  EXPECT_EQ(ActiveEvent::activeGameEvent->get(), earlier.get());
  EXPECT_EQ(ActiveEvent::gameEventNumber, 7);
  EXPECT_FALSE(ui->eventsPanel->active());
}

TEST_F(EventSlotTest, AButtonOnTheSlotsOwnObjectIsReported) {
  GameObject* holder = MakeWidget("SelfSlot");
  Add<EventSlot>(holder);
  // The screen hides the button by its object, so a button on the slot's own object would take the
  // slot with it.
  Add<EventSlotScreen>(holder)->eventButton = Add<Button>(holder);
  BringAlive();
  Frame();
  EXPECT_EQ(Log::TakeNew(),
            std::vector<std::string>{
                "error: EventSlot SelfSlot: eventButton must be a child object, not the slot itself"});
}

// Spawning copies the link and not the record: both slots then point at the same event.
TEST_F(EventSlotTest, ACopyOfASlotPointsAtTheSameEventOrAtNone) {
  EventSlot* empty = Add<EventSlot>(MakeWidget("EmptySlot"));
  BringAlive();
  GameObject* emptyCopy = scene().Spawn(*empty->gameObject(), nullptr);
  EXPECT_FALSE(emptyCopy->GetComponent<EventSlot>()->CurrentEvent());

  auto event = Event(EventType::Football);
  slot->AttachEvent(event);
  GameObject* copy = scene().Spawn(*slot->gameObject(), nullptr);
  EXPECT_EQ(copy->GetComponent<EventSlot>()->CurrentEvent().get(), event.get());
}

}  // namespace
}  // namespace tl::test
