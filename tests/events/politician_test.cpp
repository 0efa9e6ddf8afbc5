/*
 * Builds small scenes by hand to check what appointing a politician changes: unit costs and flags,
 * the seat that takes the card, the notices and the cards on offer. The shared fixture makes the
 * managers, and its helpers make effects, cards and seats already wired to their screens.
 * Parameterized cases fire effects directly and compare all watched values at once, while the
 * other tests mostly go through CheckForSlots on a card. Objects are made first, then BringAlive
 * is called, and screens are read after a Frame, because they show a new seating one frame after
 * it happens.
 */
#include "events/politician.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "../support/game_scene_fixture.h"
#include "events/game_event_manager.h"
#include "events/politician_effect.h"
#include "events/secret_politicians_enabler.h"
#include "events/slot.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "runtime/game_object.h"
#include "runtime/random.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "screen/politician_screen.h"
#include "services/language/language.h"
#include "services/notice_log.h"

namespace tl {
namespace {

/// Every value a politician's effect may touch, taken at once so a case says
/// what changes and the test checks that nothing else did.
struct Snapshot {
  int32_t tankCost, shipCost, planeCost;
  bool ulvane, kestrin;
  float bramPower;
  bool harrow, dravik, fennick;
  float stability, doctors;
  float quenbyPower, dravikPower;
  bool tobrin, corvish;
  // Compares member by member, floats exactly, so a case must state the very value the effect
  // produces and not a rounded one.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this overload by its name and prints both snapshots through it when a
// comparison fails. A field added to Snapshot has to be added here too, or its mismatch won't be
// visible in the message.
void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "costs " << s.tankCost << "/" << s.shipCost << "/" << s.planeCost << " ulvane " << s.ulvane
      << " kestrin " << s.kestrin << " bram " << s.bramPower << " harrow " << s.harrow << " dravik "
      << s.dravik << " fennick " << s.fennick << " stability " << s.stability << " doctors " << s.doctors
      << " quenby " << s.quenbyPower << " dravikPower " << s.dravikPower << " tobrin " << s.tobrin
      << " corvish " << s.corvish;
}

class PoliticianTest : public test::GameSceneFixture {
 protected:
  void SetUp() override {
    // The static pointers outlive a single test in the same process, so they are cleared before
    // new managers are made.
    Military::main = nullptr;
    CombatManager::main = nullptr;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The texts are the ones the tests expect on labels and in notices; a changed text here must
    // be changed there as well.
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "p_miro": "MIRO", "p_miro_1": "TANKS -10", "p_miro_2": "ENGINES",
      "corvish_corruption": "STOLEN", "no_seat_left": "NO SEAT", "no_seat_until_policy": "SEAT LATER"}})";
    // A fixed seed makes any random draw repeat from run to run.
    Random::Seed(3);
    GameObject* managers = Make("Managers", nullptr, false);
    economy = Add<Economy>(managers);
    military = Add<Military>(managers);
    combat = Add<CombatManager>(managers);
    stability = Add<Stability>(managers);
    ui = Add<UIManager>(Make("UIManager", nullptr, false));
    ui->noticeTemplate = Make("Notice", nullptr, false);
    Add<Label>(Make("NoticeLabel", ui->noticeTemplate.get()));
    auto* sounds = Add<AudioManager>(Make("AudioManager"));
    // The corruption test expects to hear this sound under its name, not its clip path.
    Sound lost;
    lost.name = "BattleLost";
    lost.clip = AudioClip{"sounds/battle_lost"};
    sounds->sounds.push_back(lost);
    // With 1000 as the start, repeated cuts of a tenth stay whole numbers: 900, 810, 729.
    military->tankCost = military->shipCost = military->planeCost = 1000;
  }

  // The scene is emptied before the static pointers are cleared, so the next test does not begin
  // with pointers into this one's scene.
  void TearDown() override {
    scene().ClearForSceneChange();
    Military::main = nullptr;
    CombatManager::main = nullptr;
  }

  // The values are matched to Snapshot's fields by position. Neighbours often share a type, so two
  // swapped entries would still compile; keep both orders the same.
  Snapshot Take() const {
    return {military->tankCost,          military->shipCost,
            military->planeCost,         military->isUlvaneActive(),
            military->isKestrinActive(), military->bramPower,
            stability->isHarrowActive,   stability->isDravikActive,
            stability->isFennickActive,  stability->stabilityPercentage,
            stability->doctorCount,      combat->quenbyPower(),
            combat->dravikPower(),       combat->isTobrinActive(),
            economy->isCorvishActive};
  }

  // The code name selects what the effect does. The displayed texts are the same for every code
  // name, so an Olvey card also carries Miro's name and bonuses, and only the portrait differs.
  static AssetRef<PoliticianEffect> Effect(const std::string& codeName) {
    auto effect = std::make_shared<PoliticianEffect>();
    effect->codeNamePolitician = codeName;
    effect->portre = Sprite{"politicians/" + codeName};
    effect->nameOfPolitician = "p_miro";
    effect->bonus1 = "p_miro_1";
    effect->bonus2 = "p_miro_2";
    return AssetRef<PoliticianEffect>(codeName, effect);
  }

  // The politician and its screen sit on the same object, which is what lets BuyButton find the
  // button from the card alone.
  Politician* Card(const std::string& codeName) {
    GameObject* object = MakeWidget("Politician" + codeName);
    auto* card = Add<Politician>(object);
    card->effect = Effect(codeName);
    Add<PoliticianScreen>(object)->buyButton = Add<Button>(MakeWidget("Buy", object));
    return card;
  }

  /// The card's buy button, which its screen keeps.
  static Button& BuyButton(const Politician* card) {
    return *card->gameObject()->GetComponent<PoliticianScreen>()->buyButton;
  }
  /// What the seat's screen shows.
  static SlotScreen& Shown(const Slot* seat) { return *seat->gameObject()->GetComponent<SlotScreen>(); }

  // Makes a seat with the widgets its screen writes to. The vacant text starts out according to
  // whether the seat is open, while the closed text starts hidden even for a closed seat, since
  // that text is meant for a seat that has lost its holder.
  Slot* Seat(bool open) {
    GameObject* object = MakeWidget("Seat");
    auto* slot = Add<Slot>(object);
    slot->isOpen = open;
    slot->nullPanel = MakeWidget("Empty", object);
    auto* shown = Add<SlotScreen>(object);
    shown->portre = Add<Image>(MakeWidget("Portrait", object));
    shown->nameOfPolitician = Add<Label>(MakeWidget("Name", object));
    shown->bonus1 = Add<Label>(MakeWidget("Bonus1", object));
    shown->bonus2 = Add<Label>(MakeWidget("Bonus2", object));
    slot->vacantText = MakeWidget("Vacant", slot->nullPanel.get(), open);
    slot->closedText = MakeWidget("Closed", slot->nullPanel.get(), false);
    return slot;
  }

  // The narrow range goes with the Corvish test, which expects the drawn time to be exactly 30. A
  // wider range would make that check depend on the dice.
  GameEventManager* Scheduler() {
    auto* events = Add<GameEventManager>(Make("GameEventManager"));
    events->minTriggerTimeCorvish = 30;
    events->maxTriggerTimeCorvish = 31;
    return events;
  }

  // Reads a private field through the runtime's type description instead of a friend declaration.
  // The member must be a field registered under that name, and T must suit its type; the result
  // starts as zero or false until the conversion writes it.
  template <class T>
  static T Private(Component* c, const char* member) {
    T out{};
    Traits<T>::FromValue(c->Type().FindField(member)->get(c), out);
    return out;
  }

  Economy* economy = nullptr;
  Military* military = nullptr;
  CombatManager* combat = nullptr;
  Stability* stability = nullptr;
  UIManager* ui = nullptr;
};

struct EffectCase {
  const char* name;
  std::vector<const char*> codeNames;  // taken in this order
  int32_t startCost;                   // every unit cost before
  // Gets a copy of the state from before the effects and edits it into the expected one. A field
  // it leaves alone is thereby expected to stay unchanged.
  std::function<void(Snapshot&)> change;
};

// Without this, GoogleTest would print the parameter as raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

class PoliticianEffectTest : public PoliticianTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(PoliticianEffectTest, EachCodeNameChangesItsValuesAndNothingElse) {
  const EffectCase& c = GetParam();
  BringAlive();
  military->tankCost = military->shipCost = military->planeCost = c.startCost;
  military->bramPower = 3;  // so that Bram's reset shows
  // Taken after the costs and Bram's power are set, so those starting values are part of the
  // expectation.
  Snapshot expected = Take();
  c.change(expected);
  // The effects are fired without a card or seat, so nothing but the effects themselves can
  // account for a difference.
  for (const char* codeName : c.codeNames) Effect(codeName)->TriggerEffect(scene());
  EXPECT_EQ(Take(), expected);
}

// The figures fit a cut that is rounded down before it is subtracted: a tenth of 455 is 45,
// leaving 410, and half is 227, leaving 228. For a cost of 1 the cut is 0, so it never reaches 0.
// Code names match exactly, so "miro" and " Miro" do nothing. The last argument names the tests,
// so case names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Politicians, PoliticianEffectTest,
    ::testing::Values(
        EffectCase{"CutsCompound",
                   {"Miro", "Olvey", "Ulvane"},
                   1000,
                   [](Snapshot& s) {
                     s.tankCost = 405;  // 900, 810, 405
                     s.shipCost = 450;  // 900, 450
                     // Neither Miro nor Olvey touches planes, so Ulvane's halving is the single
                     // cut here: 1000 to 500.
                     s.planeCost = 500;
                     s.ulvane = true;
                   }},
        EffectCase{"CutsTruncate", {"Ronsa"}, 455, [](Snapshot& s) { s.planeCost = 410; }},
        EffectCase{"HalfTruncates", {"Venn"}, 455, [](Snapshot& s) { s.planeCost = 228; }},
        EffectCase{"ACostOfOneStaysOne", {"Miro", "Venn", "Ulvane"}, 1, [](Snapshot& s) { s.ulvane = true; }},
        EffectCase{"Kestrin",
                   {"Kestrin"},
                   1000,
                   [](Snapshot& s) {
                     s.kestrin = true;
                     // Written as an addition because the starting stability comes from the
                     // manager and not from the case.
                     s.stability += 10;
                   }},
        EffectCase{"Bram", {"Bram"}, 1000, [](Snapshot& s) { s.bramPower = 1; }},
        EffectCase{"Harrow",
                   {"Harrow"},
                   1000,
                   [](Snapshot& s) {
                     s.harrow = true;
                     s.shipCost = 900;
                   }},
        EffectCase{"Dravik",
                   {"Dravik"},
                   1000,
                   [](Snapshot& s) {
                     // Dravik reaches two managers: the power is read from combat, the flag from
                     // stability.
                     s.dravikPower = 2;
                     s.dravik = true;
                   }},
        EffectCase{"Quenby", {"Quenby"}, 1000, [](Snapshot& s) { s.quenbyPower = 1.5f; }},
        EffectCase{"Tobrin", {"Tobrin"}, 1000, [](Snapshot& s) { s.tobrin = true; }},
        EffectCase{"Fennick",
                   {"Fennick"},
                   1000,
                   [](Snapshot& s) {
                     s.doctors = 300000;
                     s.fennick = true;
                   }},
        EffectCase{"NoEffectNamesAndNearMisses",
                   {"Pellam", "Zelva", "Nerith", "Fosk", "miro", "MIRO", " Miro", ""},
                   1000,
                   [](Snapshot&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoliticianTest, TheFirstOpenEmptySeatInSceneOrderTakesTheCard) {
  // The closed seat comes first in the scene, so passing it over shows that being open counts
  // before order does.
  Slot* closed = Seat(false);
  Slot* first = Seat(true);
  Slot* second = Seat(true);
  Politician* miro = Card("Miro");
  BringAlive();

  miro->CheckForSlots();
  Frame(1, 0);  // the screen shows the seating in the next frame
  EXPECT_TRUE(miro->politiciansSlot == first);
  EXPECT_TRUE(first->currentPolitician == miro);
  // Taking the seat also closes it, which keeps the next card from choosing it.
  EXPECT_FALSE(first->isOpen);
  EXPECT_FALSE(BuyButton(miro).interactable);
  EXPECT_EQ(Shown(first).portre->sprite.name, "politicians/Miro");
  EXPECT_EQ(Shown(first).nameOfPolitician->text, "MIRO");
  EXPECT_EQ(Shown(first).bonus1->text, "TANKS -10");
  EXPECT_EQ(Shown(first).bonus2->text, "ENGINES");
  EXPECT_FALSE(first->nullPanel->active());
  EXPECT_EQ(military->tankCost, 900);
  // The others are untouched: the closed one stays closed, the second stays free.
  EXPECT_TRUE(closed->currentPolitician == nullptr);
  EXPECT_TRUE(closed->nullPanel->active());
  EXPECT_TRUE(second->isOpen);
  EXPECT_TRUE(second->currentPolitician == nullptr);

  // A seat already taken keeps its politician.
  Politician* olvey = Card("Olvey");
  // Olvey was made after the first call, so the scene is brought alive again before the card is
  // used.
  BringAlive();
  // FillSlot is called directly, past the search for an open seat, so the refusal comes from the
  // seat itself.
  first->FillSlot(olvey);
  Frame(1, 0);
  EXPECT_TRUE(first->currentPolitician == miro);
  EXPECT_TRUE(BuyButton(olvey).interactable);
}

TEST_F(PoliticianTest, WithoutAnOpenSeatTheEffectStillAppliesAndTheCardStaysAvailable) {
  Slot* closed = Seat(false);
  Politician* miro = Card("Miro");
  BringAlive();
  miro->CheckForSlots();
  miro->CheckForSlots();
  // The effect runs once per call, seated or not: 1000 to 900 to 810. The successful third try
  // below cuts again, by 81, to 729.
  EXPECT_EQ(military->tankCost, 810);
  EXPECT_TRUE(miro->politiciansSlot == nullptr);
  EXPECT_TRUE(closed->currentPolitician == nullptr);
  Frame(1, 0);
  EXPECT_TRUE(BuyButton(miro).interactable);

  // Opening the seat lets the card in at the next try.
  closed->SlotIsReady();
  miro->CheckForSlots();
  EXPECT_TRUE(closed->currentPolitician == miro);
  EXPECT_EQ(military->tankCost, 729);
}

TEST_F(PoliticianTest, EachCorvishArmsTheBetrayalAndAddsTheCorruptionOnceMore) {
  GameEventManager* events = Scheduler();
  Politician* corvish = Card("Corvish");
  BringAlive();
  economy->SetGold(5000);

  corvish->CheckForSlots();  // no seats at all: the card stays available
  corvish->CheckForSlots();
  EXPECT_TRUE(economy->isCorvishActive);
  EXPECT_TRUE(Private<bool>(events, "isCorvish"));
  EXPECT_FLOAT_EQ(Private<float>(events, "corvishTime"), 30);

  // Empties both logs of what the two appointments left, so that only the charge is counted below.
  NoticeLog::TakeNew();
  audio.TakeHeard();
  EXPECT_EQ(events->corvishCorruptions, 2);
  events->ChargeCorruption();
  // Each of the two corruptions takes 1000, with its own notice and sound: 5000 - 2000 = 3000.
  EXPECT_FLOAT_EQ(economy->Gold(), 3000);
  EXPECT_EQ(NoticeLog::TakeNew(), (std::vector<std::string>{"STOLEN", "STOLEN"}));
  EXPECT_EQ(audio.TakeHeard(), (std::vector<std::string>{"BattleLost", "BattleLost"}));

  // The treasury never goes below 0.
  economy->SetGold(1500);
  // The earlier charge did not use up the corruptions. Two more would take 2000 from 1500, and the
  // result stops at 0; a single one would have left 500.
  events->ChargeCorruption();
  EXPECT_FLOAT_EQ(economy->Gold(), 0);
}

TEST_F(PoliticianTest, SecretCardsFollowTheNewGameChoiceEachTimeTheScreenOpens) {
  GameObject* record = Make("GameManager");
  auto* choices = Add<GameManager>(record);
  GameObject* holder = MakeWidget("Enabler", nullptr, false);
  auto* enabler = Add<SecretPoliticiansEnabler>(holder);
  Politician* pellam = Card("Pellam");
  Politician* fosk = Card("Fosk");
  Politician* miro = Card("Miro");
  // Miro is left off this list and must therefore stay visible whatever the choice is.
  enabler->secretPols = {pellam->gameObject(), fosk->gameObject()};
  BringAlive();

  // Going there and back shows that the choice is read at each opening and that cards once
  // revealed are hidden again.
  for (bool secret : {false, true, false}) {
    choices->secretCharacters = secret;
    // Switching off first makes the next line a real change of state, which stands for the screen
    // being opened.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(pellam->gameObject()->active(), secret);
    EXPECT_EQ(fosk->gameObject()->active(), secret);
    EXPECT_TRUE(miro->gameObject()->active());
  }

  // No new-game record at all (the scene started on its own): no secrets.
  record->SetActive(false);
  // The record is removed and a frame run before the screen reopens, so the enabler finds no
  // choice to read.
  scene().Remove(record);
  Frame();
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_FALSE(pellam->gameObject()->active());
}

TEST_F(PoliticianTest, ARemovedPoliticianLeavesTheSeatEmptyClosedAndTheCardDisabled) {
  Slot* seat = Seat(true);
  Politician* harrow = Card("Harrow");
  Politician* miro = Card("Miro");
  BringAlive();
  harrow->CheckForSlots();
  Frame();
  EXPECT_FALSE(seat->nullPanel->active());

  seat->currentPolitician = nullptr;  // what an event's removal does
  Frame();
  EXPECT_TRUE(seat->nullPanel->active());
  // Losing its holder does not reopen a seat. Until SlotIsReady is called, Miro's attempt below
  // finds nowhere to sit.
  EXPECT_FALSE(seat->isOpen);
  EXPECT_FALSE(BuyButton(harrow).interactable);
  EXPECT_TRUE(harrow->politiciansSlot == seat);  // where it sat is kept

  miro->CheckForSlots();
  EXPECT_TRUE(seat->currentPolitician == nullptr);
  seat->SlotIsReady();
  miro->CheckForSlots();
  Frame();
  EXPECT_TRUE(seat->currentPolitician == miro);
  EXPECT_FALSE(seat->nullPanel->active());
}

TEST_F(PoliticianTest, AVacatedSeatSaysItIsClosedAndAnAppointmentWithoutASeatSaysWhy) {
  Slot* seat = Seat(true);
  Slot* later = Seat(false);
  Politician* harrow = Card("Harrow");
  Politician* miro = Card("Miro");
  BringAlive();
  harrow->CheckForSlots();
  EXPECT_TRUE(NoticeLog::TakeNew().empty()) << "a seated card says nothing";
  Frame();
  // Both seats are closed at this point, so the text must depend on having been vacated and not on
  // isOpen alone.
  EXPECT_FALSE(later->closedText->active()) << "a seat that never held anyone is not called closed";

  seat->currentPolitician = nullptr;  // an event's removal
  Frame();
  EXPECT_TRUE(seat->vacated());
  EXPECT_TRUE(seat->closedText->active());
  EXPECT_FALSE(seat->vacantText->active());

  // Without a seat the card says why: one still opens with a policy, later none is left.
  miro->CheckForSlots();
  EXPECT_EQ(NoticeLog::TakeNew(), (std::vector<std::string>{"SEAT LATER"}));
  // Opening and filling the second seat leaves none that could still open for the first time. The
  // vacated seat does not count as one to come, so the notice changes from "SEAT LATER" to "NO
  // SEAT".
  later->SlotIsReady();
  later->FillSlot(Card("Olvey"));
  miro->CheckForSlots();
  EXPECT_EQ(NoticeLog::TakeNew(), (std::vector<std::string>{"NO SEAT"}));

  // Opened again, the seat invites an appointment once more.
  seat->SlotIsReady();
  Frame();
  EXPECT_FALSE(seat->closedText->active());
  EXPECT_TRUE(seat->vacantText->active());
}

}  // namespace
}  // namespace tl
