// The scheduler: countdowns, which event takes a free slot, what full slots
// cost, the gated countdowns, the panel's buttons and the betrayal's arming.

#include "events/game_event_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "events_fixture.h"
#include "runtime/random.h"
#include "services/notice_log.h"

namespace tl::test {
namespace {

// The kind the scene gives each event number.
constexpr EventType kTypes[] = {EventType::Betrayal,        EventType::Rebellion,   EventType::GoldOrMilitary,
                                EventType::GoldOrStability, EventType::ShipWrecked, EventType::PlaneWrecked,
                                EventType::Plague,          EventType::NewParty,    EventType::Assassination,
                                EventType::Football,        EventType::Atomic,      EventType::Dravik};

// Drives the event scheduler from countdown to outcome. Each test calls Build for the slots it
// wants, brings some countdowns near and runs frames, of which 64 make a second. A countdown that
// runs out puts its event into the first free slot; opening that slot records the event and slot
// number in ActiveEvent, and the accept and decline buttons act on what is recorded there.
// Afterwards the slots with the recorded number are emptied. Events are told apart by their index
// in gameEvents, which follows kTypes.
class GameEventManagerTest : public EventsFixture {
 protected:
  /// A scheduler with the twelve events, `slotNumbers.size()` slots and every
  /// countdown far away, so a test brings near only what it looks at.
  void Build(std::vector<int32_t> slotNumbers = {0, 1, 2}) {
    events = Add<GameEventManager>(Make("GameEventManager"));
    for (int i = 0; i < 12; ++i) events->gameEvents.push_back(Event(kTypes[i], "event" + std::to_string(i)));
    // Eleven countdowns for twelve events: the betrayal is missing because it does not count until
    // TriggerCorvish arms it.
    for (float* countdown :
         {&events->rebellionTime, &events->goldOrMilitaryTime, &events->goldOrStabilityTime,
          &events->shipWreckedTime, &events->planeWreckedTime, &events->plagueTime, &events->newPartyTime,
          &events->harrowTime, &events->footballTime, &events->atomicTime, &events->dravikTime})
      *countdown = 1000;
    std::vector<Ref<EventSlot>> list;
    for (size_t i = 0; i < slotNumbers.size(); ++i) {
      // The position in `slots` and the slotNumber are separate things. Numbers may repeat, as in
      // {0, 1, 0}, and tests index by position.
      slots.push_back(MakeSlot(slotNumbers[i], "EventSlot" + std::to_string(i)));
      list.push_back(slots.back());
    }
    Set("eventSlots", Traits<std::vector<Ref<EventSlot>>>::ToValue(list));
    auto* choices = Add<EventChoiceScreen>(events->gameObject());
    choices->acceptButton = acceptButton;
    choices->declineButton = declineButton;
    // Above the 30 at which unrest begins, so the rebellion's countdown stands still until a test
    // lowers it.
    stability->stabilityPercentage = 50;
    BringAlive();
    Frame();  // scene start
    // Drops what the start frame played, so that later sound checks count just the test's own
    // events.
    audio.TakeHeard();
  }

  // Reaches a member by its name through the type's field table. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void Set(const char* member, const Value& value) {
    ASSERT_TRUE(events->Type().FindField(member)->set(events, value)) << member;
  }
  // Reads a member by name; T has to fit the member, float for corvishTime and bool for the flags.
  template <class T>
  T Get(const char* member) {
    T out{};
    Traits<T>::FromValue(events->Type().FindField(member)->get(events), out);
    return out;
  }

  /// The event number a slot holds, or -1.
  int Holding(size_t slot) const {
    // Compares addresses, so -1 means an empty slot or an event that is not in the scheduler's
    // list, such as one a test attached itself.
    const GameEvent* held = slots[slot]->CurrentEvent().get();
    for (size_t i = 0; i < events->gameEvents.size(); ++i)
      if (events->gameEvents[i].get() == held) return static_cast<int>(i);
    return -1;
  }

  /// Arms the betrayal to come in `seconds`.
  void ArmCorvish(int32_t seconds) {
    // With both bounds equal the draw has a single outcome, so the countdown is exactly `seconds`.
    events->minTriggerTimeCorvish = events->maxTriggerTimeCorvish = seconds;
    events->TriggerCorvish();
  }

  GameEventManager* events = nullptr;
  std::vector<EventSlot*> slots;
};

TEST_F(GameEventManagerTest, OneFreeSlotGoesToTheEventsInFrameOrder) {
  Build({0});
  int corruptions = 0;
  events->onEdrinCorvishActive.Connect([&](const ValueList&) { ++corruptions; });
  // Everything runs out in the same frame; zero and below both count as run out.
  events->rebellionTime = events->goldOrMilitaryTime = events->goldOrStabilityTime = 0;
  events->shipWreckedTime = events->planeWreckedTime = events->plagueTime = -5;
  events->newPartyTime = events->harrowTime = events->footballTime = events->atomicTime = events->dravikTime =
      0;
  // These three flags gate the plague, dravik and harrow countdowns, which would otherwise stand
  // still at zero.
  stability->isPlagueStarted = stability->isDravikActive = stability->isHarrowActive = true;
  // 30 is the highest stability at which the rebellion still counts.
  stability->stabilityPercentage = 30;
  ArmCorvish(0);

  std::vector<int> order;
  // With one slot, each frame can place one event and the rest wait for the next. Eleven rounds
  // place an event, and three more show that nothing is left.
  for (int round = 0; round < 14; ++round) {
    Frame();
    order.push_back(Holding(0));
    slots[0]->SetCurrentEvent(nullptr);  // the player deals with it
  }
  // The betrayal came first, so the rebellion found no room that frame and is gone.
  EXPECT_EQ(order, (std::vector<int>{0, 6, 2, 3, 4, 5, 7, 9, 10, 11, 8, -1, -1, -1}));
  // The signal fires once, with the betrayal that was placed. The rebellion is marked as raised
  // although it never reached a slot.
  EXPECT_EQ(corruptions, 1);
  EXPECT_TRUE(Get<bool>("isRebellion"));
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>(11, "Dong"));
}

TEST_F(GameEventManagerTest, FullSlotsDelayMostEventsButLoseTheRebellionAndTheBetrayal) {
  Build({0, 1});
  int corruptions = 0;
  events->onEdrinCorvishActive.Connect([&](const ValueList&) { ++corruptions; });
  // Both events are kept in locals because slots do not own them. They are not in gameEvents
  // either, so Holding gives -1 for these slots although they are full.
  auto waiting = Event(EventType::Football, "waiting");
  auto other = Event(EventType::Football, "other");
  slots[0]->AttachEvent(waiting);
  slots[1]->AttachEvent(other);
  // A quarter of a second is 16 frames, so both countdowns run out well within the 64 below.
  events->goldOrMilitaryTime = 0.25f;
  events->rebellionTime = 0.25f;
  stability->stabilityPercentage = 10;
  ArmCorvish(0);

  Frame(64);  // a second with every slot taken
  EXPECT_EQ(Holding(0), -1);
  EXPECT_LE(events->goldOrMilitaryTime, 0);  // run out, waiting for room
  EXPECT_FALSE(Get<bool>("isGoldOrMilitary"));
  // The rebellion is marked as raised and the betrayal is disarmed, so neither tries again. The
  // gold event is not marked, and takes a slot once there is one.
  EXPECT_TRUE(Get<bool>("isRebellion"));
  EXPECT_FALSE(Get<bool>("isCorvish"));
  EXPECT_EQ(corruptions, 0);
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  EXPECT_TRUE(audio.TakeHeard().empty());

  // Slot 1 becomes free, and the very next frame gives it to event 2, whose countdown had long run
  // out.
  slots[1]->SetCurrentEvent(nullptr);
  Frame();
  EXPECT_EQ(Holding(1), 2);
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"Dong"});
  slots[1]->SetCurrentEvent(nullptr);
  Frame(64);
  EXPECT_EQ(Holding(1), -1);  // neither the rebellion nor the betrayal comes back
  EXPECT_EQ(corruptions, 0);
}

TEST_F(GameEventManagerTest, RebellionCountsOnlyAtThirtyOrBelowAndKeepsWhatItCounted) {
  Build();
  events->rebellionTime = 1;
  stability->stabilityPercentage = 30;
  // 32 frames of 1/64 second take the countdown from 1 to 0.5. At 31 stability, 128 frames leave
  // it there; back at 30 it needs 32 more, so 31 frames raise nothing and the next one does.
  Frame(32);  // half a second of unrest
  EXPECT_FLOAT_EQ(events->rebellionTime, 0.5f);
  stability->stabilityPercentage = 31;
  Frame(128);
  EXPECT_FLOAT_EQ(events->rebellionTime, 0.5f);
  stability->stabilityPercentage = 30;
  Frame(31);
  EXPECT_EQ(Holding(0), -1);
  Frame();
  EXPECT_EQ(Holding(0), 1);
  EXPECT_EQ(NoticeLog::TakeNew(), std::vector<std::string>{"UPRISING"});
  // The rebellion has its own sound and a notice, where the other events tested here play "Dong".
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"BattleLost"});
}

// One gated event. Pointers to members let a single test body switch any of the three flags and
// set the matching countdown.
struct GateCase {
  const char* name;
  bool Stability::*gate;
  float GameEventManager::*countdown;
  int eventNumber;
};

// GoogleTest finds this by its name and prints the case's name in failures, where it would
// otherwise dump the struct's bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

class GatedCountdownTest : public GameEventManagerTest, public ::testing::WithParamInterface<GateCase> {};

// While the flag is off, 128 frames leave the 0.5 untouched. Once it is on, half a second is 32
// frames: after 31 the slot is still empty, and the 32nd fills it.
TEST_P(GatedCountdownTest, WaitsForItsFlagThenCountsFromWhereItWas) {
  const GateCase& c = GetParam();
  Build();
  events->*c.countdown = 0.5f;
  Frame(128);
  EXPECT_FLOAT_EQ(events->*c.countdown, 0.5f);
  EXPECT_EQ(Holding(0), -1);

  stability->*c.gate = true;
  Frame(31);
  EXPECT_EQ(Holding(0), -1);
  Frame();
  EXPECT_EQ(Holding(0), c.eventNumber);
  EXPECT_EQ(audio.TakeHeard(), std::vector<std::string>{"Dong"});
}

// The last number is the event's index in kTypes. Harrow's countdown raises number 8, the
// Assassination.
INSTANTIATE_TEST_SUITE_P(
    Events, GatedCountdownTest,
    ::testing::Values(GateCase{"Dravik", &Stability::isDravikActive, &GameEventManager::dravikTime, 11},
                      GateCase{"Harrow", &Stability::isHarrowActive, &GameEventManager::harrowTime, 8},
                      GateCase{"Plague", &Stability::isPlagueStarted, &GameEventManager::plagueTime, 6}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(GameEventManagerTest, AnEventIsRaisedOnlyOnce) {
  Build();
  events->footballTime = 0;
  // The countdown stays run out and slots 1 and 2 are free, so three frames give the event two
  // more chances to be raised again.
  Frame(3);
  EXPECT_EQ(Holding(0), 9);
  EXPECT_EQ(Holding(1), -1);
  slots[0]->SetCurrentEvent(nullptr);
  Frame(64);
  EXPECT_EQ(Holding(0), -1);
}

TEST_F(GameEventManagerTest, AcceptAndDeclineRunTheOutcomeAndEmptyEverySlotOfTheOpenedNumber) {
  Build({0, 1, 0});
  auto gift = Event(EventType::GoldOrMilitary, "gift");
  auto stays = Event(EventType::GoldOrMilitary, "stays");
  slots[0]->AttachEvent(gift);
  slots[1]->AttachEvent(stays);
  slots[2]->AttachEvent(gift);
  economy->SetGold(1000);
  // Slots 0 and 2 both carry number 0 and hold the same gift. The outcome runs once, 1000 + 3000 =
  // 4000, and then both are emptied, while slot 1 with number 1 keeps its event.
  slots[2]->OpenUpPanel();
  acceptButton->onClick.Fire();
  EXPECT_EQ(economy->Gold(), 4000);  // once, though two slots held it
  EXPECT_FALSE(slots[0]->CurrentEvent());
  EXPECT_TRUE(slots[1]->CurrentEvent());
  EXPECT_FALSE(slots[2]->CurrentEvent());
  // The test still owns the gift, so the link reads as none because the choice cleared it, not
  // because the record died.
  EXPECT_FALSE(*ActiveEvent::activeGameEvent);

  slots[1]->OpenUpPanel();
  declineButton->onClick.Fire();
  EXPECT_EQ(military->soldierCount, 300);  // 0 + 300 volunteers
  EXPECT_FALSE(slots[1]->CurrentEvent());
  EXPECT_FALSE(*ActiveEvent::activeGameEvent);
}

// A choice the treasury cannot pay for is refused like any other purchase:
// nothing is paid or given, and the event keeps waiting for more gold or the
// other choice.
TEST_F(GameEventManagerTest, AnUnaffordableChoiceIsRefusedAndTheEventKeepsWaiting) {
  Build();
  auto wreck = Event(EventType::ShipWrecked, "wreck");
  slots[0]->AttachEvent(wreck);
  economy->SetGold(1812);
  slots[0]->OpenUpPanel();
  // Drops earlier notices so that the refusal's text is the only one found below.
  NoticeLog::TakeNew();
  acceptButton->onClick.Fire();
  EXPECT_EQ(economy->Gold(), 1812);
  EXPECT_EQ(military->shipCount, 0);
  EXPECT_EQ(NoticeLog::TakeNew(), std::vector<std::string>{"NO GOLD"});
  EXPECT_EQ(slots[0]->CurrentEvent().get(), wreck.get());

  // The price is 2900, and having exactly that is enough here, leaving 0. A policy purchase
  // differs: there, gold equal to the price is refused.
  economy->SetGold(2900);  // just enough now
  slots[0]->OpenUpPanel();
  acceptButton->onClick.Fire();
  EXPECT_EQ(economy->Gold(), 0);
  EXPECT_EQ(military->shipCount, 10);
  EXPECT_FALSE(slots[0]->CurrentEvent());
}

TEST_F(GameEventManagerTest, TheFreeChoiceOfAnUnaffordableEventStillResolvesIt) {
  Build();
  auto rebellion = Event(EventType::Rebellion, "rebellion");
  slots[0]->AttachEvent(rebellion);
  economy->SetGold(1999);  // the decline's 2000 is out of reach, accepting costs nothing
  slots[0]->OpenUpPanel();
  declineButton->onClick.Fire();
  EXPECT_TRUE(slots[0]->CurrentEvent());
  // The panel is not opened again: a refused choice leaves the event active, so the other button
  // still acts on it.
  acceptButton->onClick.Fire();
  EXPECT_FALSE(slots[0]->CurrentEvent());
  EXPECT_EQ(economy->Gold(), 1999);
}

TEST_F(GameEventManagerTest, TheButtonsDoNothingWithoutAnOpenedEvent) {
  Build();
  auto gift = Event(EventType::GoldOrMilitary, "gift");
  slots[0]->AttachEvent(gift);
  // 0 is also slot 0's number, so a matching number with no event recorded must not be enough to
  // run an outcome or empty the slot.
  ActiveEvent::gameEventNumber = 0;
  acceptButton->onClick.Fire();
  declineButton->onClick.Fire();
  EXPECT_EQ(economy->Gold(), 1000);
  EXPECT_EQ(military->soldierCount, 0);
  EXPECT_TRUE(slots[0]->CurrentEvent());
}

TEST_F(GameEventManagerTest, AnOutcomeThatFailsHalfWayIsStillConsumed) {
  Build();
  auto betrayal = Event(EventType::Betrayal, "betrayal");
  slots[0]->AttachEvent(betrayal);
  // The panel is opened while the text file is still whole, because filling it needs the texts as
  // well.
  slots[0]->OpenUpPanel();
  // The punishment's text cannot be read once the text file is broken.
  std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << "{ broken";
  EXPECT_ANY_THROW(acceptButton->onClick.Fire());
  // The 50 from Build plus 10: the stability is given before the text is read and stays given when
  // that read throws. Slot and active event are cleared all the same, which is why the second tap
  // finds nothing to act on.
  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 60);
  EXPECT_FALSE(slots[0]->CurrentEvent());
  EXPECT_FALSE(*ActiveEvent::activeGameEvent);
  acceptButton->onClick.Fire();  // a second tap cannot give the stability again
  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 60);
}

TEST_F(GameEventManagerTest, TheButtonsAreConnectedOnceWhateverTheFrames) {
  Build();
  // Ten more frames after the start frame add no further connections, so one tap pays 3000 once.
  Frame(10);
  auto gift = Event(EventType::GoldOrMilitary, "gift");
  slots[0]->AttachEvent(gift);
  slots[0]->OpenUpPanel();
  acceptButton->onClick.Fire();
  EXPECT_EQ(economy->Gold(), 4000);
}

TEST_F(GameEventManagerTest, ArmingDrawsWholeSecondsBelowTheUpperBoundAndRestarts) {
  Build();
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    // A fixed seed makes the draws repeatable. The upper bound is exclusive, so between 30 and 31
    // each seed must give 30. The fifty draws further down go on from the last seed and are
    // repeatable too.
    Random::Seed(seed);
    events->minTriggerTimeCorvish = 30;
    events->maxTriggerTimeCorvish = 31;
    events->TriggerCorvish();
    EXPECT_EQ(Get<float>("corvishTime"), 30) << seed;
  }
  events->minTriggerTimeCorvish = 10;
  events->maxTriggerTimeCorvish = 20;
  for (int i = 0; i < 50; ++i) {
    events->TriggerCorvish();
    float drawn = Get<float>("corvishTime");
    EXPECT_GE(drawn, 10);
    EXPECT_LT(drawn, 20);
    // Cutting off the fraction changes nothing, so the draw was a whole number of seconds.
    EXPECT_EQ(drawn, static_cast<float>(static_cast<int>(drawn)));
  }

  ArmCorvish(1);
  Frame(32);
  EXPECT_FLOAT_EQ(Get<float>("corvishTime"), 0.5f);
  // The new two seconds replace the half second that was left: 127 frames raise nothing and the
  // 128th raises event 0.
  ArmCorvish(2);  // armed again while counting: a fresh countdown
  EXPECT_TRUE(Get<bool>("isCorvish"));
  Frame(127);
  EXPECT_EQ(Holding(0), -1);
  Frame();
  EXPECT_EQ(Holding(0), 0);
  // Raising the betrayal disarms it until TriggerCorvish is called again.
  EXPECT_FALSE(Get<bool>("isCorvish"));
}

TEST_F(GameEventManagerTest, TheOpenedEventReadsAsNoneOnceItsSceneIsGone) {
  Build({4});
  events->atomicTime = 0;
  Frame();
  slots[0]->OpenUpPanel();
  ASSERT_TRUE(*ActiveEvent::activeGameEvent);
  // The scheduler's list owns the records, so clearing the scene destroys the opened event.
  // activeGameEvent does not keep it alive and then reads as none, while the plain number stays as
  // it was.
  scene().ClearForSceneChange();
  Frame();
  EXPECT_FALSE(*ActiveEvent::activeGameEvent);
  EXPECT_EQ(ActiveEvent::gameEventNumber, 4);  // the number lives for the whole run
}

}  // namespace
}  // namespace tl::test
