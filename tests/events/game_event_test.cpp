// What accepting and declining each kind of event does to the nation.

#include "events/game_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "events/politician.h"
#include "events/slot.h"
#include "events_fixture.h"
#include "military/territory.h"
#include "services/notice_log.h"

namespace tl::test {
namespace {

/// Every value an outcome may touch, so a case states what changes and the
/// test checks that nothing else did.
struct Nation {
  // Covers the price of every choice in the table except the atomic one, which costs 10000, so the
  // atomic cases and the refusal cases set their own gold.
  float gold = 5000;
  // Starts mid-scale, so the gains and losses of up to 20 in the table show in full without
  // leaving 0 to 100.
  float stability = 50;
  float crime = 30;
  float doctors = 15;
  // Large enough that the 5500 people a rebellion takes leave 4500, so the plain case does not run
  // into the floor at 0.
  float people = 10000;
  float growth = 2;
  float soldiers = 500;
  int32_t ships = 3;
  int32_t atomics = 1;
  bool plagueFinished = false;
  bool newPartyDeclined = false;
  // Starts true because the outcome that touches it clears it; from false, that change could not
  // be seen.
  bool corvish = true;
  bool territory1 = false;
  bool territory2 = false;
  std::string punishment;  // the punishment panel's text; empty while it is closed
  // Filled by Take() and left empty in a start state, since Put() discards pending notices and
  // sounds instead of writing them.
  std::vector<std::string> notices;
  std::vector<std::string> sounds;
  // Compares every member, floats exactly, which works because the table uses whole numbers. A new
  // member is compared at once, so Put(), Take() and PrintTo() must learn it too.
  bool operator==(const Nation&) const = default;
};

// GoogleTest finds this overload by argument type and uses it when a comparison fails. The two
// territory flags are printed side by side, so "territories 10" means that the first is owned and
// the second is not.
void PrintTo(const Nation& n, std::ostream* os) {
  *os << "gold " << n.gold << " stability " << n.stability << " crime " << n.crime << " doctors " << n.doctors
      << " people " << n.people << " growth " << n.growth << " soldiers " << n.soldiers << " ships "
      << n.ships << " atomics " << n.atomics << " plagueFinished " << n.plagueFinished << " newPartyDeclined "
      << n.newPartyDeclined << " corvish " << n.corvish << " territories " << n.territory1 << n.territory2
      << " punishment '" << n.punishment << "' notices " << ::testing::PrintToString(n.notices) << " sounds "
      << ::testing::PrintToString(n.sounds);
}

// One row of the table. Both functions edit a Nation in place: the first turns the defaults into
// the start state, the second turns a copy of that start into the expected result.
struct EffectCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  EventType type;
  // Picks which of the event's two effects is run.
  bool accept;
  std::function<void(Nation&)> before;  // the start, where it differs from the default
  std::function<void(Nation&)> change;  // what the outcome does to it
};

// Keeps failure output and test listings to the case name; without it GoogleTest would dump the
// bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

// Fills a column that has nothing to do. The test calls both functions without checking them, and
// an empty std::function would throw.
void Nothing(Nation&) {}

class GameEventTest : public EventsFixture {
 protected:
  // The base set-up has to run first, because the lines below already write through the stability
  // manager it provides.
  void SetUp() override {
    EventsFixture::SetUp();
    promised1 = Add<Territory>(Make("TerritoryB", nullptr, false));
    promised2 = Add<Territory>(Make("TerritoryC", nullptr, false));
    // The stability manager is given the game objects, while the test keeps the Territory
    // components so that it can set and read isOwned directly.
    stability->territory1 = promised1->gameObject();
    stability->territory2 = promised2->gameObject();
    BringAlive();
  }
  Territory* promised1 = nullptr;  // the two regions an event may hand over
  Territory* promised2 = nullptr;

  // Writes a start state into the live managers. The punishment text is not written: a case starts
  // with the panel as the fixture left it, and the expected text is empty unless the outcome opens
  // it.
  void Put(const Nation& n) {
    economy->SetGold(n.gold);
    stability->stabilityPercentage = n.stability;
    stability->crimePercentage = n.crime;
    stability->doctorCount = n.doctors;
    SetPopulation(n.people);
    population->populationGrowthRate = n.growth;
    military->soldierCount = n.soldiers;
    military->shipCount = n.ships;
    military->atomicCount = n.atomics;
    stability->isPlagueFinished = n.plagueFinished;
    stability->isNewPartyDeclined = n.newPartyDeclined;
    economy->isCorvishActive = n.corvish;
    promised1->isOwned = n.territory1;
    promised2->isOwned = n.territory2;
    // Must come last: it throws away the notices and sounds gathered so far, so that the next
    // Take() reports just those of the outcome.
    NoticeLog::TakeNew();
    audio.TakeHeard();
  }

  // Reads the managers back into a Nation, field for field the mirror of Put(). It also drains the
  // notices and sounds, so a second call would no longer return them; call it once per outcome.
  Nation Take() {
    Nation n;
    n.gold = economy->Gold();
    n.stability = stability->stabilityPercentage;
    n.crime = stability->crimePercentage;
    n.doctors = stability->doctorCount;
    n.people = population->TotalPopulation();
    n.growth = population->populationGrowthRate;
    n.soldiers = military->soldierCount;
    n.ships = military->shipCount;
    n.atomics = military->atomicCount;
    n.plagueFinished = stability->isPlagueFinished;
    n.newPartyDeclined = stability->isNewPartyDeclined;
    n.corvish = economy->isCorvishActive;
    n.territory1 = promised1->isOwned;
    n.territory2 = promised2->isOwned;
    // The text counts only while the panel is open. With the panel closed the field stays empty,
    // whatever the label still holds.
    if (ui->buildingCompletedPanel->active()) {
      n.punishment = ui->buildCompletedText->text;
      // The picture is the same for every punishment, so it is checked here instead of being a
      // field. EXPECT does not stop the function, so the rest of the state is still read and
      // compared.
      EXPECT_EQ(ui->buildCompletedImage->sprite.name, "units/punishment");
    }
    n.notices = NoticeLog::TakeNew();
    n.sounds = audio.TakeHeard();
    return n;
  }
};

// Adds the table row to the fixture, which is what makes GetParam() available in the test below.
class EffectTableTest : public GameEventTest, public ::testing::WithParamInterface<EffectCase> {};

// Expected begins as a copy of the start, so any field a row does not mention must come back
// unchanged. For FootballAccepted, stability 65 and gold 4000 are expected and everything else
// must keep its default.
TEST_P(EffectTableTest, ChangesItsValuesAndNothingElse) {
  const EffectCase& c = GetParam();
  Nation start;
  // Has to run before the state is written and copied; otherwise the managers or the expected
  // state would miss the row's own start.
  c.before(start);
  Put(start);
  Nation expected = start;
  c.change(expected);

  // The effect is called directly on the event, so no scheduling or button press is involved in
  // what is measured.
  auto event = Event(c.type);
  if (c.accept)
    event->AcceptEffect();
  else
    event->DeclineEffect();
  EXPECT_EQ(Take(), expected);
}

// The changes assign final values, not differences, so each number follows from the row's start:
// the defaults of Nation plus whatever its first function sets.
INSTANTIATE_TEST_SUITE_P(Events, EffectTableTest,
                         ::testing::Values(
                             EffectCase{"PlagueAccepted", EventType::Plague, true, Nothing,
                                        [](Nation& n) {
                                          // Ending the plague costs 3000, so 5000 becomes 2000,
                                          // and the growth rate drops from 2 to 0.
                                          n.plagueFinished = true;
                                          n.growth = 0;
                                          n.gold = 2000;
                                        }},
                             EffectCase{"PlagueDeclined", EventType::Plague, false, Nothing, Nothing},
                             // Every choice with a price is refused, like any purchase, when the
                             // treasury holds less; it changes nothing but the notice.
                             EffectCase{"PlagueAcceptedWhenPoorIsRefused", EventType::Plague, true,
                                        [](Nation& n) { n.gold = 1200; },
                                        [](Nation& n) { n.notices = {"NO GOLD"}; }},
                             EffectCase{"RebellionDeclinedWhenPoorIsRefused", EventType::Rebellion, false,
                                        [](Nation& n) { n.gold = 1999; },
                                        [](Nation& n) { n.notices = {"NO GOLD"}; }},
                             EffectCase{"ShipWreckedAcceptedWhenPoorIsRefused", EventType::ShipWrecked, true,
                                        [](Nation& n) { n.gold = 1812; },
                                        [](Nation& n) { n.notices = {"NO GOLD"}; }},
                             EffectCase{"PlaneWreckedAcceptedWhenPoorIsRefused", EventType::PlaneWrecked,
                                        true, [](Nation& n) { n.gold = 2090; },
                                        [](Nation& n) { n.notices = {"NO GOLD"}; }},
                             EffectCase{"FootballAcceptedWithExactlyItsPrice", EventType::Football, true,
                                        [](Nation& n) { n.gold = 1000; },
                                        [](Nation& n) {
                                          // The boundary of the price check: 1000 gold pays a
                                          // price of 1000 and leaves 0, so the check refuses only
                                          // when there is less. Stability gains 15.
                                          n.stability = 65;
                                          n.gold = 0;
                                        }},
                             EffectCase{"BetrayalAccepted", EventType::Betrayal, true, Nothing,
                                        [](Nation& n) {
                                          // Stability gains 10, the corvish flag is cleared, and
                                          // the punishment panel opens together with its sound.
                                          n.stability = 60;
                                          n.corvish = false;
                                          n.punishment = "CORVISH PUNISHED";
                                          n.sounds = {"Death"};
                                        }},
                             EffectCase{"BetrayalDeclined", EventType::Betrayal, false, Nothing,
                                        [](Nation& n) { n.stability = 40; }},
                             EffectCase{"RebellionAccepted", EventType::Rebellion, true, Nothing,
                                        [](Nation& n) {
                                          // 10000 people lose 5500, and stability gains 20.
                                          n.people = 4500;
                                          n.stability = 70;
                                        }},
                             EffectCase{"RebellionAcceptedBySmallNationLeavesNoOne", EventType::Rebellion,
                                        true, [](Nation& n) { n.people = 3000; },
                                        [](Nation& n) {
                                          // 3000 people cannot lose 5500, so the count stops at 0
                                          // instead of going to -2500. The stability gain is paid
                                          // in full all the same.
                                          n.people = 0;
                                          n.stability = 70;
                                        }},
                             // Not clamped here: the society step brings 115 back to 100 in its next frame.
                             EffectCase{"RebellionAcceptedAtHighStabilityGoesPastTheTop",
                                        EventType::Rebellion, true, [](Nation& n) { n.stability = 95; },
                                        [](Nation& n) {
                                          n.people = 4500;
                                          n.stability = 115;
                                        }},
                             EffectCase{"RebellionDeclined", EventType::Rebellion, false, Nothing,
                                        [](Nation& n) {
                                          // Paying 2000 buys the same 20 points of stability
                                          // without losing people. The refusal case above starts
                                          // at 1999, one short of this price.
                                          n.gold = 3000;
                                          n.stability = 70;
                                        }},
                             EffectCase{"AssassinationAccepted", EventType::Assassination, true, Nothing,
                                        [](Nation& n) {
                                          // Stability gains 20 and the army goes from 500 to 460.
                                          // This single start does not show whether the 40 are a
                                          // fixed number or a share.
                                          n.stability = 70;
                                          n.soldiers = 460;
                                          n.punishment = "HARROW PUNISHED";
                                          n.sounds = {"Death"};
                                        }},
                             EffectCase{"AssassinationDeclined", EventType::Assassination, false, Nothing,
                                        [](Nation& n) { n.stability = 30; }},
                             EffectCase{"GoldOrMilitaryAccepted", EventType::GoldOrMilitary, true, Nothing,
                                        [](Nation& n) { n.gold = 8000; }},
                             EffectCase{"GoldOrMilitaryDeclined", EventType::GoldOrMilitary, false, Nothing,
                                        [](Nation& n) { n.soldiers = 800; }},
                             EffectCase{"GoldOrStabilityAccepted", EventType::GoldOrStability, true, Nothing,
                                        [](Nation& n) {
                                          // Stability goes from 50 to 70 and 100 doctors join the
                                          // 15 already there; no gold is spent or gained.
                                          n.stability = 70;
                                          n.doctors = 115;
                                        }},
                             EffectCase{"GoldOrStabilityDeclined", EventType::GoldOrStability, false, Nothing,
                                        [](Nation& n) { n.gold = 9500; }},
                             EffectCase{"ShipWreckedAccepted", EventType::ShipWrecked, true, Nothing,
                                        [](Nation& n) {
                                          // The price is 2900, so 5000 becomes 2100, and 10 ships
                                          // join the 3 already there.
                                          n.gold = 2100;
                                          n.ships = 13;
                                        }},
                             EffectCase{"ShipWreckedDeclined", EventType::ShipWrecked, false, Nothing,
                                        Nothing},
                             EffectCase{
                                 "PlaneWreckedAcceptedGivesShips", EventType::PlaneWrecked, true, Nothing,
                                 [](Nation& n) {
                                   // The price is 2200, so 5000 becomes 2800, and 7 ships join the
                                   // 3 already there.
                                   n.gold = 2800;
                                   n.ships = 10;
                                 }},
                             EffectCase{"PlaneWreckedDeclined", EventType::PlaneWrecked, false, Nothing,
                                        Nothing},
                             EffectCase{"NewPartyAccepted", EventType::NewParty, true, Nothing,
                                        [](Nation& n) {
                                          // Stability gains 20 and crime loses 20, from 30 to 10;
                                          // the declined flag stays false.
                                          n.stability = 70;
                                          n.crime = 10;
                                        }},
                             EffectCase{"NewPartyDeclined", EventType::NewParty, false, Nothing,
                                        [](Nation& n) { n.newPartyDeclined = true; }},
                             EffectCase{"FootballAccepted", EventType::Football, true, Nothing,
                                        [](Nation& n) {
                                          // The same price of 1000 and gain of 15 as in the
                                          // boundary case, this time from a full treasury.
                                          n.stability = 65;
                                          n.gold = 4000;
                                        }},
                             EffectCase{"FootballDeclined", EventType::Football, false, Nothing,
                                        [](Nation& n) { n.stability = 30; }},
                             EffectCase{"AtomicAcceptedWithExactlyTheirPrice", EventType::Atomic, true,
                                        [](Nation& n) { n.gold = 10000; },
                                        [](Nation& n) {
                                          // 5 weapons cost 10000 together and join the 1 already
                                          // owned. With 9999 the next case gets none, so there is
                                          // no partial purchase.
                                          n.gold = 0;
                                          n.atomics = 6;
                                        }},
                             EffectCase{"AtomicAcceptedOneGoldShort", EventType::Atomic, true,
                                        [](Nation& n) { n.gold = 9999; },
                                        [](Nation& n) { n.notices = {"NO GOLD"}; }},
                             EffectCase{"AtomicDeclined", EventType::Atomic, false, Nothing, Nothing},
                             EffectCase{
                                 "DravikAcceptedTakesTheFirstTerritory", EventType::Dravik, true, Nothing,
                                 [](Nation& n) {
                                   // The first territory is preferred while it is not yet owned;
                                   // 1000 gold comes with it.
                                   n.territory1 = true;
                                   n.gold = 6000;
                                   n.sounds = {"Coin"};
                                 }},
                             EffectCase{"DravikAcceptedTakesTheSecondWhenTheFirstIsOurs", EventType::Dravik,
                                        true, [](Nation& n) { n.territory1 = true; },
                                        [](Nation& n) {
                                          // Territory1 is already true in the start and so in the
                                          // expected copy; only the second flag has to change.
                                          n.territory2 = true;
                                          n.gold = 6000;
                                          n.sounds = {"Coin"};
                                        }},
                             EffectCase{"DravikAcceptedWithBothOursFails", EventType::Dravik, true,
                                        [](Nation& n) { n.territory1 = n.territory2 = true; },
                                        [](Nation& n) {
                                          // With nothing left to hand over, the 1000 gold is not
                                          // paid either: the outcome leaves just a notice and the
                                          // sound of a loss.
                                          n.notices = {"NO LAND"};
                                          n.sounds = {"BattleLost"};
                                        }},
                             EffectCase{"DravikDeclined", EventType::Dravik, false, Nothing,
                                        [](Nation& n) { n.atomics = 4; }}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                           // Without this function GoogleTest would number the cases instead of
                           // naming them.
                           return std::string(info.param.name);
                         });

// The three outcomes that send a politician away empty the seat the card was
// given, whoever sits there now; a card never seated frees no one's seat.
struct RemovalCase {
  // Used as the test's suffix, under the same naming rules as in the effect table.
  const char* name;
  EventType type;
  // The choice that sends the politician away: accepting for Betrayal and Assassination, declining
  // for Dravik.
  bool accept;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
  *os << c.name;
}

// Also serves a plain TEST_F below, which has no parameter. Resolve() reads GetParam(), so it may
// be called only from the TEST_P tests.
class PoliticianRemovalTest : public EventsFixture, public ::testing::WithParamInterface<RemovalCase> {
 protected:
  // A bare seat without panels or labels, enough here because the tests look only at who is
  // recorded as sitting in it.
  Slot* Seat(const std::string& name) { return Add<Slot>(MakeWidget(name)); }
  Politician* Card(const std::string& name) { return Add<Politician>(MakeWidget(name)); }
  void Resolve(const GameEvent& event) {
    if (GetParam().accept)
      event.AcceptEffect();
    else
      event.DeclineEffect();
  }
};

// The event names a card, and the card's own record of its seat decides which seat is emptied.
// Here that seat already holds a successor, who loses it although the event does not name him.
TEST_P(PoliticianRemovalTest, EmptiesTheSeatTheCardWasGivenWhoeverSitsThere) {
  Slot* given = Seat("Given");
  Slot* other = Seat("Other");
  Politician* named = Card("Named");
  Politician* successor = Card("Successor");
  Politician* neighbour = Card("Neighbour");
  BringAlive();
  // Set by hand instead of through an appointment, so that the card's record and the seat's
  // occupant can disagree.
  named->politiciansSlot = given;
  given->currentPolitician = successor;  // the named card was moved on; the seat still goes
  other->currentPolitician = neighbour;
  auto event = Event(GetParam().type);
  event->politician = named;

  Resolve(*event);
  EXPECT_FALSE(given->currentPolitician);
  // A second occupied seat shows that the removal is aimed at one seat and does not clear them
  // all.
  EXPECT_EQ(other->currentPolitician.get(), neighbour);
  EXPECT_EQ(named->politiciansSlot.get(), given);  // the record of the seat stays
}

// The named card has no recorded seat, so there is nothing to empty, and the effect must run
// through without one.
TEST_P(PoliticianRemovalTest, ACardNeverSeatedEmptiesNoSeat) {
  Slot* seat = Seat("Seat");
  Politician* named = Card("Named");
  Politician* sitting = Card("Sitting");
  BringAlive();
  seat->currentPolitician = sitting;
  auto event = Event(GetParam().type);
  event->politician = named;
  Resolve(*event);
  EXPECT_EQ(seat->currentPolitician.get(), sitting);

  event->politician = nullptr;  // a record configured without its politician
  Resolve(*event);
  EXPECT_EQ(seat->currentPolitician.get(), sitting);
}

INSTANTIATE_TEST_SUITE_P(
    Events, PoliticianRemovalTest,
    ::testing::Values(RemovalCase{"BetrayalAccepted", EventType::Betrayal, true},
                      RemovalCase{"AssassinationAccepted", EventType::Assassination, true},
                      RemovalCase{"DravikDeclined", EventType::Dravik, false}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// Takes the opposite choice of each removing outcome, with the named card properly seated, so a
// removal tied to the event type alone would show.
TEST_F(PoliticianRemovalTest, OtherOutcomesLeaveTheSeatAlone) {
  Slot* seat = Seat("Seat");
  Politician* named = Card("Named");
  BringAlive();
  named->politiciansSlot = seat;
  seat->currentPolitician = named;
  for (EventType type : {EventType::Betrayal, EventType::Assassination, EventType::Dravik}) {
    auto event = Event(type);
    event->politician = named;
    // Dravik is turned round because declining is the choice that removes him; for the other two
    // it is accepting.
    if (type == EventType::Dravik)
      event->AcceptEffect();
    else
      event->DeclineEffect();
    // The message names the event, since all three passes share this line. They share the seat as
    // well, so a seat emptied in one pass would fail the later ones too.
    EXPECT_EQ(seat->currentPolitician.get(), named) << EnumInfoOf(type).NameOf(static_cast<int>(type));
  }
}

}  // namespace
}  // namespace tl::test
