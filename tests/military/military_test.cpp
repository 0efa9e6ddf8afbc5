// The nation's forces: the power figure, ordering units, the production line
// and its timing, soldier growth and its limits, and the engineer upgrades.

#include "military/military.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/game_scene_fixture.h"
#include "runtime/files.h"
#include "runtime/format.h"
#include "runtime/particle_system.h"
#include "runtime/value_traits.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "screen/military_screen.h"
#include "services/language/language.h"
#include "services/notice_log.h"

namespace tl::test {
namespace {

// Fixture for every test here. SetUp only builds the scene and wires references, so a test first
// adds the widgets and records it needs, then calls Begin, then sets gold, unlocks and counts, and
// steps time with Frame. A frame of zero seconds runs the updates without growth or progress,
// which lets a test check a figure it has just set.
class MilitaryTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    UseTexts();
    // The managers around the military sit on hidden objects: they answer
    // questions and take notices but move nothing between frames.
    GameObject* managers = Make("Managers", nullptr, false);
    economy = Add<Economy>(managers);
    population = Add<Population>(managers);
    stability = Add<Stability>(managers);
    // The manager object starts inactive, so a test that reads price or power labels has to
    // activate it before Begin.
    ui = Add<UIManager>(Make("UIManager", nullptr, false));
    ui->noticeTemplate = Make("Notice", nullptr, false);
    Add<Label>(Make("NoticeLabel", ui->noticeTemplate.get()));
    ui->buildingCompletedPanel = Make("BuildingCompletedPanel", nullptr, false);
    ui->buildCompletedText = Add<Label>(Make("BuildCompletedText", ui->buildingCompletedPanel.get()));
    ui->buildCompletedImage = Add<Image>(Make("BuildCompletedImage", ui->buildingCompletedPanel.get()));
    ui->tankSprite = {"units/tank"};
    ui->shipSprite = {"units/ship"};
    ui->planeSprite = {"units/plane"};
    ui->atomicSprite = {"units/atomic"};
    // These two names are the ones the tests expect to hear: "Anvil" when an order is accepted and
    // "Completed" when a unit is finished.
    auto* sounds = Add<AudioManager>(Make("AudioManager"));
    for (const char* name : {"Anvil", "Completed"}) {
      Sound sound;
      sound.name = name;
      sound.clip = AudioClip{std::string("sounds/") + name};
      sounds->sounds.push_back(sound);
    }

    // The screen comes first on the object, as in the scene: it shows the frame as it begins.
    GameObject* manager = Make("MilitaryManager");
    screen = Add<MilitaryScreen>(manager);
    military = Add<Military>(manager);
    // Both panels start open while the pictures start hidden, so a test can see an order close the
    // builds panel and light a picture.
    military->buildsPanel = Make("BuildsPanel");
    military->engineerPanel = Make("EngineerPanel");
    military->tankBuild = Make("TankBuildPicture", nullptr, false);
    military->shipBuild = Make("ShipBuildPicture", nullptr, false);
    military->planeBuild = Make("PlaneBuildPicture", nullptr, false);
    military->nukeBuild = Make("AtomicBuildPicture", nullptr, false);
    // One tick for each engineer index from 0 to 3; a purchase lights the tick at its own index.
    for (int i = 0; i < 4; ++i) military->ticks.push_back(Make("Tick" + std::to_string(i), nullptr, false));
    screen->factoryImage = Add<Image>(Make("Factory"));
    // The three colour channels differ from each other, so a swapped or lost channel would show
    // when the factory is hidden and shown again.
    screen->factoryImage->color = {0.5f, 0.25f, 0.75f, 1};
    military->particle = Add<ParticleSystem>(Make("Smoke"));
    military->particle->loop = true;
    screen->soldierTxt = Add<Label>(Make("SoldierTxt"));
    screen->tankTxt = Add<Label>(Make("TankTxt"));
    screen->shipTxt = Add<Label>(Make("ShipTxt"));
    screen->planeTxt = Add<Label>(Make("PlaneTxt"));
    screen->progressTxt = Add<Label>(Make("ProgressTxt"));
    // Each price is different, so the gold left over tells which unit was paid for. The order
    // cases and the price labels are written against these figures.
    military->tankCost = 900;
    military->shipCost = 1400;
    military->planeCost = 2000;
    military->atomCost = 6000;
  }

  // The time scale is set through a static call and is not part of the scene, so it is put back to
  // 1 separately from clearing the objects.
  void TearDown() override {
    scene().ClearForSceneChange();
    Time::SetTimeScale(1);
  }

  /// Brings the scene alive and runs its first, paused frame, which starts everything.
  void Begin(float soldiers = 0, float people = 100000) {
    BringAlive();
    // The population's own start is not run on its hidden object: set the figure directly.
    ASSERT_TRUE(
        population->Type().FindField("_totalPopulation")->set(population, Traits<float>::ToValue(people)));
    // Set after the population, because a count above the population is cut down to it in a frame:
    // with the default 100000 people, 1000 soldiers pass through the first frame untouched.
    military->soldierCount = soldiers;
    Frame(1, 0);
    // Throws away whatever was said while starting, so the first look in a test holds only what
    // that test caused.
    Taken();
  }

  /// Unlocks the policies the production line depends on.
  void Unlock(bool industry, bool tech = false) {
    economy->industryUnlocked = industry;
    economy->techUnlocked = tech;
  }

  /// Everything said since the last look: notices, sounds and log lines.
  struct Said {
    std::vector<std::string> notices, sounds, log;
  };
  // Looking empties all three records, so a test that checks more than one of them must keep the
  // result. The order has to match the fields of Said: all three are lists of strings, and a swap
  // would still compile.
  Said Taken() { return {NoticeLog::TakeNew(), audio.TakeHeard(), Log::TakeNew()}; }

  // A typed empty list, so both arms of the conditional expectations have the same type and a
  // failure prints as a list.
  static std::vector<std::string> None() { return {}; }

  Economy* economy = nullptr;
  Population* population = nullptr;
  Stability* stability = nullptr;
  UIManager* ui = nullptr;
  Military* military = nullptr;
  MilitaryScreen* screen = nullptr;

 private:
  // Short, unique words, so a wrong key shows at once.
  static void UseTexts() {
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before ForgetRefresh is called.
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "no_gold_error": "NO GOLD", "industry_error": "NO INDUSTRY", "technology_error": "NO TECH",
      "atom_error": "NO ATOM UPGRADE", "vehicle_error": "BUSY", "vehicle_error_2": "ENGINEERS BUSY",
      "tank_finish": "TANK DONE", "ship_finish": "SHIP DONE", "plane_finish": "PLANE DONE",
      "atom_finish": "ATOM DONE"}})";
    Language::ForgetRefresh();
  }
};

// ---------------------------------------------------------------------------
// Power

struct PowerCase {
  // Becomes part of the test's name through the generator below, so it must be unique in its suite
  // and hold only characters GoogleTest accepts there, such as letters and digits.
  const char* name;
  float soldiers;
  int32_t tanks, ships, planes, atomics;
  // Multiplies the soldiers' share alone: at 2, a thousand soldiers count 42 instead of 21 and a
  // tank still counts 3.
  float bramPower;
  int32_t tankWeight, shipWeight, planeWeight;  // from the new-game choices
  float power;
};

// GoogleTest finds this overload by argument type and prints the case's name on failure instead of
// the raw bytes of the struct. The other case structs have one for the same reason.
void PrintTo(const PowerCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds the parameter to the shared fixture in a class of its own, so MilitaryTest stays free for
// the plain TEST_F tests.
class MilitaryPowerTest : public MilitaryTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(MilitaryPowerTest, WeighsEveryForceAndIsShownWithoutDecimals) {
  const PowerCase& c = GetParam();
  // The new-game weights are set on this record, not on the military; reading the tank weight back
  // from the military further down shows that they were carried over.
  GameManager* record = Add<GameManager>(Make("GameManager"));
  record->tankMultiplier = c.tankWeight;
  record->shipMultiplier = c.shipWeight;
  record->planeMultiplier = c.planeWeight;
  ui->powerPercentageText = Add<Label>(Make("PowerText"));
  ui->gameObject()->SetActive(true);
  Begin(c.soldiers);
  // The counts go in after Begin and the next frame lasts zero seconds, so no recruits join and
  // the expected power can be worked out exactly.
  military->tankCount = c.tanks;
  military->shipCount = c.ships;
  military->planeCount = c.planes;
  military->atomicCount = c.atomics;
  military->bramPower = c.bramPower;
  Frame(1, 0);
  EXPECT_FLOAT_EQ(military->power, c.power);
  EXPECT_EQ(military->tankMultiplier, c.tankWeight);
  Frame(1, 0);  // the presenter may have run before the military in that frame
  EXPECT_EQ(ui->powerPercentageText->text, FormatF0(c.power));
}

// A thousand soldiers count 21, each tank, ship or plane counts 3 times its weight, and an atomic
// weapon 60. With weights 3, 2 and 1, one tank, two ships and three planes give 1x3x3 + 2x3x2 +
// 3x3x1 = 30. The result may go below zero: 21 - 60 is -39.
INSTANTIATE_TEST_SUITE_P(
    Military, MilitaryPowerTest,
    ::testing::Values(PowerCase{"ThousandSoldiersAndTwoTanks", 1000, 2, 0, 0, 0, 1, 1, 1, 1, 27},
                      PowerCase{"OneAtomicWeaponAlone", 0, 0, 0, 0, 1, 1, 1, 1, 1, 60},
                      PowerCase{"EveryForceOnce", 1000, 1, 1, 1, 1, 1, 1, 1, 1, 90},
                      PowerCase{"WeightsFromTheNewGame", 0, 1, 2, 3, 0, 1, 3, 2, 1, 9 + 12 + 9},
                      PowerCase{"BramDoublesOnlyTheSoldiers", 1000, 1, 0, 0, 0, 2, 1, 1, 1, 42 + 3},
                      PowerCase{"AnAtomicDebtCountsAgainst", 1000, 0, 0, 0, -1, 1, 1, 1, 1, 21 - 60},
                      PowerCase{"NothingAtAll", 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilitaryTest, PresenterShowsThePricesWithAGoldMark) {
  ui->tankCostText = Add<Label>(Make("TankCost"));
  ui->shipCostText = Add<Label>(Make("ShipCost"));
  ui->planeCostText = Add<Label>(Make("PlaneCost"));
  ui->atomicCostText = Add<Label>(Make("AtomicCost"));
  // The position in the list decides which price a label gets, so the labels must be added in the
  // order tank, ship, plane, atomic.
  for (const char* name : {"OrderTank", "OrderShip", "OrderPlane", "OrderAtomic"})
    screen->priceTxts.push_back(Add<Label>(Make(name)));
  ui->gameObject()->SetActive(true);
  Begin();
  // Changed after the start from 900, so the labels must follow the current price and not one
  // copied when the scene began.
  military->tankCost = 455;  // a politician's cut shows at once
  Frame(1, 0);
  EXPECT_EQ(ui->tankCostText->text, "455G");
  EXPECT_EQ(ui->shipCostText->text, "1400G");
  EXPECT_EQ(ui->planeCostText->text, "2000G");
  EXPECT_EQ(ui->atomicCostText->text, "6000G");
  std::vector<std::string> onButtons;
  for (const Ref<Label>& label : screen->priceTxts) onButtons.push_back(label->text);
  EXPECT_EQ(onButtons, (std::vector<std::string>{"455G", "1400G", "2000G", "6000G"}));
}

// ---------------------------------------------------------------------------
// Ordering a unit

struct OrderCase {
  const char* name;
  // The unit's name as a button would pass it; it must match the name of a Buildings value
  // exactly, including case.
  const char* order;
  float gold;
  bool tech, atomUpgrade;
  const char* notice;  // null: accepted
  float goldAfter;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class MilitaryOrderTest : public MilitaryTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MilitaryOrderTest, PaysAndStartsTheLineOrRefusesAndChangesNothing) {
  const OrderCase& c = GetParam();
  Begin();
  Unlock(true, c.tech);
  military->canBuildAtom = c.atomUpgrade;
  economy->SetGold(c.gold);
  military->Build(c.order);

  // The missing notice doubles as the sign of an accepted order, and every expectation below is
  // derived from it.
  const bool accepted = c.notice == nullptr;
  const Said said = Taken();
  EXPECT_EQ(said.notices, accepted ? None() : std::vector<std::string>{c.notice});
  EXPECT_EQ(said.sounds, accepted ? std::vector<std::string>{"Anvil"} : None());
  EXPECT_FLOAT_EQ(economy->Gold(), c.goldAfter);
  EXPECT_EQ(military->isBuilding, accepted);
  EXPECT_EQ(military->canProgressContinue, accepted);
  // Looks the number up by name, so the expected slot comes from the same text that was ordered.
  const Buildings kind = static_cast<Buildings>(EnumInfoOf(Buildings::None).ValueOf(c.order));
  EXPECT_EQ(military->buildSlot, accepted ? kind : Buildings::None);
  EXPECT_FALSE(military->buildsPanel->active()) << "the panel closes either way";
  const bool atomic = kind == Buildings::Atomic;
  // The cases order only tanks and atomic weapons, so "not atomic" means a tank here. A ship or
  // plane row would need its own picture check.
  EXPECT_EQ(military->tankBuild->active(), accepted && !atomic);
  EXPECT_EQ(military->nukeBuild->active(), accepted && atomic);
}

// The refusals come in a fixed order: gold, then technology, then the upgrade. With 100 gold and
// no technology the notice is about gold; with 6000 gold and no technology it is about technology.
// Gold is compared with its fraction, so 899.5 does not buy a tank for 900.
INSTANTIATE_TEST_SUITE_P(
    Military, MilitaryOrderTest,
    ::testing::Values(
        OrderCase{"ExactlyThePriceIsEnough", "Tank", 900, false, false, nullptr, 0},
        OrderCase{"OneGoldShort", "Tank", 899.5f, false, false, "NO GOLD", 899.5f},
        OrderCase{"AtomicWithoutGoldOrTechIsAboutGold", "Atomic", 100, false, false, "NO GOLD", 100},
        OrderCase{"AtomicWithGoldButNoTech", "Atomic", 6000, false, false, "NO TECH", 6000},
        OrderCase{"AtomicWithTechButNoUpgrade", "Atomic", 6000, true, false, "NO ATOM UPGRADE", 6000},
        OrderCase{"AtomicWithEverything", "Atomic", 6500, true, true, nullptr, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilitaryTest, ASecondOrderWhileBuildingIsRefusedAndTheFirstGoesOn) {
  Begin();
  Unlock(true);
  economy->SetGold(5000);
  military->Build("Tank");
  // The first order closed the panel. It is opened again so that the check at the end proves the
  // refused order closes it too.
  military->buildsPanel->SetActive(true);
  Taken();
  military->Build("Ship");
  EXPECT_EQ(Taken().notices, std::vector<std::string>{"BUSY"});
  // 5000 less the tank's 900; the ship's 1400 was not taken.
  EXPECT_FLOAT_EQ(economy->Gold(), 4100);
  EXPECT_EQ(military->buildSlot, Buildings::Tank);
  EXPECT_FALSE(military->buildsPanel->active());
  EXPECT_FALSE(military->shipBuild->active());
}

TEST_F(MilitaryTest, AnOrderNamingNoUnitIsAWiringFaultLoggedOnly) {
  Begin();
  Unlock(true);
  economy->SetGold(5000);
  // "None" is a real Buildings name but not a unit, and "tank" differs from a valid order only in
  // case.
  for (const char* order : {"None", "tank", ""}) {
    military->Build(order);
    const Said said = Taken();
    EXPECT_EQ(said.log, std::vector<std::string>{std::string("error: There is no ") + order});
    EXPECT_EQ(said.notices, None());
    EXPECT_EQ(military->buildSlot, Buildings::None);
    EXPECT_FALSE(military->isBuilding);
  }
  EXPECT_FLOAT_EQ(economy->Gold(), 5000);
  // Unlike an order refused for gold or a busy line, a faulty one leaves the panel open.
  EXPECT_TRUE(military->buildsPanel->active());
}

// ---------------------------------------------------------------------------
// The production line

struct LineCase {
  const char* name;
  const char* order;
  // Indexes as Engineer takes them: 0 tank, 1 ship, 2 plane, 3 atomic. A repeated index buys the
  // same upgrade twice.
  std::vector<int32_t> upgrades;  // engineer upgrades bought before ordering
  float dt;
  int framesToFull;  // frames until the progress reaches 100
  const char* finishedText;
  // A pointer to the member that counts this kind of unit, so one test body can check any of the
  // four counters.
  int32_t Military::*count;
  int32_t picture;  // index of the completed panel's picture
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class MilitaryLineTest : public MilitaryTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MilitaryLineTest, FinishesInTheFrameAfterTheProgressIsFull) {
  const LineCase& c = GetParam();
  Begin();
  Unlock(true, true);
  // Enough for the dearest row: four upgrades at 500 and an atomic weapon at 6000 come to 8000.
  economy->SetGold(20000);
  for (int32_t upgrade : c.upgrades) military->Engineer(upgrade);
  military->Build(c.order);
  Taken();

  Frame(c.framesToFull, c.dt);
  EXPECT_FLOAT_EQ(military->progressForBuilding, 100);
  EXPECT_TRUE(military->isBuilding) << "a full bar is shown for one frame first";
  EXPECT_EQ(military->*c.count, 0);
  EXPECT_TRUE(military->particle->isPlaying());

  Frame(1, c.dt);
  EXPECT_EQ(military->*c.count, 1);
  // The screen runs before the military within a frame, so the label still holds the full bar
  // although the military has already reset its progress to 0.
  EXPECT_EQ(screen->progressTxt->text, std::string(c.order) + "\n100/100") << "the full bar, shown once";
  EXPECT_FALSE(military->isBuilding);
  EXPECT_FALSE(military->canProgressContinue);
  EXPECT_EQ(military->buildSlot, Buildings::None);
  EXPECT_FLOAT_EQ(military->progressForBuilding, 0);
  for (const Ref<GameObject>& picture :
       {military->tankBuild, military->shipBuild, military->planeBuild, military->nukeBuild})
    EXPECT_FALSE(picture->active()) << picture->name;
  EXPECT_TRUE(ui->buildingCompletedPanel->active());
  EXPECT_EQ(ui->buildCompletedText->text, c.finishedText);
  const Sprite pictures[] = {ui->tankSprite, ui->shipSprite, ui->planeSprite, ui->atomicSprite};
  EXPECT_EQ(ui->buildCompletedImage->sprite, pictures[c.picture]);
  EXPECT_EQ(Taken().sounds, std::vector<std::string>{"Completed"});

  // The line is free again and the smoke stops.
  Frame(1, c.dt);
  EXPECT_EQ(screen->progressTxt->text, "");
  EXPECT_EQ(military->*c.count, 1);
  // Ten seconds of game time, 200 frames of 0.05, are allowed before the smoke must have stopped.
  Frame(200, 0.05f);
  EXPECT_FALSE(military->particle->isPlaying());
}

// A plain line gains one point a second, so 100 points take 100 seconds, and each upgrade of that
// kind doubles the rate: two give 4 a second and 25 seconds. The ship row uses 200 frames of half
// a second to show that time counts, not frames. Atomic weapons take 200 seconds whatever else was
// bought.
INSTANTIATE_TEST_SUITE_P(
    Military, MilitaryLineTest,
    ::testing::Values(
        LineCase{"TankIn100Seconds", "Tank", {}, 1, 100, "TANK DONE", &Military::tankCount, 0},
        LineCase{"ShipIn100Seconds", "Ship", {}, 0.5f, 200, "SHIP DONE", &Military::shipCount, 1},
        LineCase{"PlaneIn100Seconds", "Plane", {}, 1, 100, "PLANE DONE", &Military::planeCount, 2},
        LineCase{"AtomicIn200Seconds", "Atomic", {3}, 1, 200, "ATOM DONE", &Military::atomicCount, 3},
        LineCase{"UpgradesNeverSpeedUpAtomics",
                 "Atomic",
                 {0, 1, 2, 3},
                 1,
                 200,
                 "ATOM DONE",
                 &Military::atomicCount,
                 3},
        LineCase{"TankIn50SecondsAfterAnUpgrade", "Tank", {0}, 1, 50, "TANK DONE", &Military::tankCount, 0},
        LineCase{"TankIn25SecondsAfterTwo", "Tank", {0, 0}, 1, 25, "TANK DONE", &Military::tankCount, 0},
        LineCase{"ShipUpgradeLeavesTanksAlone", "Tank", {1}, 1, 100, "TANK DONE", &Military::tankCount, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilitaryTest, APausedGameHoldsTheLineButFinishesAFullUnit) {
  Begin(500);
  Unlock(true);
  economy->SetGold(900);
  // Recruits are flowing, so an unchanged soldier count during the pause really shows that growth
  // has stopped.
  stability->soldierIncrease = 3;
  military->Build("Tank");
  Frame(37, 1);
  Frame(1, 0.25f);
  EXPECT_EQ(screen->progressTxt->text, "Tank\n37/100");  // 37.25 shown without decimals
  const float soldiers = military->soldierCount;
  Frame(10, 0);
  EXPECT_FLOAT_EQ(military->progressForBuilding, 37.25f);
  EXPECT_FLOAT_EQ(military->soldierCount, soldiers);

  // Completion depends on the progress already being full, not on time passing, so a frame of zero
  // seconds is enough to deliver the tank.
  military->progressForBuilding = 100;
  Frame(1, 0);
  EXPECT_EQ(military->tankCount, 1);
  EXPECT_FALSE(military->isBuilding);
}

TEST_F(MilitaryTest, TheFactoryShowsWithIndustryAndKeepsItsColour) {
  Begin();
  // The inner parentheses keep the commas of the braced colour from being read as separate macro
  // arguments. Hiding changes only the alpha; red, green and blue stay as the scene set them.
  EXPECT_EQ(screen->factoryImage->color, (Color{0.5f, 0.25f, 0.75f, 0}));
  EXPECT_EQ(screen->factoryHidden, (Color{0.5f, 0.25f, 0.75f, 0}));
  EXPECT_EQ(screen->factoryShown, (Color{0.5f, 0.25f, 0.75f, 1}));
  Frame(3, 1);
  EXPECT_EQ(screen->factoryImage->color.a, 0);
  Unlock(true);
  Frame(1, 0);
  EXPECT_EQ(screen->factoryImage->color, (Color{0.5f, 0.25f, 0.75f, 1}));
  EXPECT_FLOAT_EQ(military->maxProgress, 100);
}

// ---------------------------------------------------------------------------
// Soldiers

struct SoldierCase {
  const char* name;
  float soldiers, people;
  // Each politician adds a fixed number of soldiers a second: 2 for Kestrin and 5 for Ulvane.
  bool kestrin, ulvane;
  float increase, dt;
  float after;
};

void PrintTo(const SoldierCase& c, std::ostream* os) {
  *os << c.name;
}

class MilitarySoldierTest : public MilitaryTest, public ::testing::WithParamInterface<SoldierCase> {};

TEST_P(MilitarySoldierTest, GrowByRecruitsAndPoliticiansWithinThePopulation) {
  const SoldierCase& c = GetParam();
  Begin(0, c.people);
  // Set after Begin, because the first frame would already have corrected a count such as -40 or
  // 800 among 600.5 people.
  military->soldierCount = c.soldiers;  // as a battle or an event leaves it between frames
  military->SetIsKestrinActive(c.kestrin);
  military->SetIsUlvaneActive(c.ulvane);
  stability->soldierIncrease = c.increase;
  Frame(1, c.dt);
  EXPECT_FLOAT_EQ(military->soldierCount, c.after);
}

// The rates add up and are multiplied by the time: (3 + 2 + 5) x 2 seconds turns 500 into 520. A
// count above the population is cut to it and gains nothing in that frame, so 800 becomes 600.5. A
// count equal to the population still grows, and the 605 is not cut within the same frame.
INSTANTIATE_TEST_SUITE_P(
    Military, MilitarySoldierTest,
    ::testing::Values(SoldierCase{"RecruitsPerSecond", 500, 10000, false, false, 4, 0.5f, 502},
                      SoldierCase{"KestrinAddsTwo", 500, 10000, true, false, 0, 1, 502},
                      SoldierCase{"UlvaneAddsFive", 500, 10000, false, true, 0, 1, 505},
                      SoldierCase{"AllTogether", 500, 10000, true, true, 3, 2, 520},
                      SoldierCase{"NeverMoreThanThePeople", 800, 600.5f, true, true, 5, 1, 600.5f},
                      SoldierCase{"EqualToThePeopleStillGrows", 600, 600, false, false, 5, 1, 605},
                      SoldierCase{"NegativeAfterAnEventIsZero", -40, 10000, false, false, 1, 1, 0},
                      SoldierCase{"DesertersStopAtZero", 3, 10000, false, false, -5, 1, 0},
                      SoldierCase{"PausedNothingMoves", 500, 10000, true, true, 5, 0, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilitaryTest, NegativeUnitCountsAreClearedButAnAtomicDebtStays) {
  Begin(1000);
  military->tankCount = -3;
  military->shipCount = -1;
  military->planeCount = -2;
  military->atomicCount = -1;
  // Shown as "1000" below, because the label rounds to a whole number and does not cut the
  // fraction off.
  military->soldierCount = 999.5f;
  Frame(1, 0);
  EXPECT_EQ(military->tankCount, 0);
  EXPECT_EQ(military->shipCount, 0);
  EXPECT_EQ(military->planeCount, 0);
  EXPECT_EQ(military->atomicCount, -1);
  // The labels were written before the clamp, from the frame's starting counts.
  EXPECT_EQ(screen->tankTxt->text, "-3");
  Frame(1, 0);
  EXPECT_EQ(screen->soldierTxt->text, "1000");
  EXPECT_EQ(screen->tankTxt->text, "0");
  EXPECT_EQ(screen->shipTxt->text, "0");
  EXPECT_EQ(screen->planeTxt->text, "0");
}

// ---------------------------------------------------------------------------
// Engineers and panels

TEST_F(MilitaryTest, EngineersChargeForEveryPurchaseAndRefuseBadIndexes) {
  Begin();
  // Two purchases at 500 leave 499, one gold short of a third, so the atomic upgrade that follows
  // is refused.
  economy->SetGold(1499);
  military->Engineer(0);
  military->Engineer(0);  // bought again: paid again, doubled again
  EXPECT_FLOAT_EQ(military->tankProductionSpeed, 4);
  EXPECT_FLOAT_EQ(economy->Gold(), 499);
  EXPECT_TRUE(military->ticks[0]->active());
  EXPECT_EQ(Taken().notices, None());

  military->Engineer(3);
  EXPECT_FALSE(military->canBuildAtom);
  EXPECT_FALSE(military->ticks[3]->active());
  EXPECT_EQ(Taken().notices, std::vector<std::string>{"NO GOLD"});

  economy->SetGold(5000);
  // The nearest values on either side of the valid range. There is plenty of gold, so the refusal
  // can only be about the index.
  for (int32_t index : {-1, 4}) {
    military->Engineer(index);
    const Said said = Taken();
    EXPECT_EQ(said.log, std::vector<std::string>{"error: Index should be between 0 and 3"});
    EXPECT_EQ(said.notices, None());
  }
  EXPECT_FLOAT_EQ(economy->Gold(), 5000) << "a wrongly wired button costs nothing";

  // Exactly the price of the three remaining upgrades, so the last one is bought with the final
  // 500.
  economy->SetGold(1500);
  military->Engineer(1);
  military->Engineer(2);
  military->Engineer(3);
  EXPECT_FLOAT_EQ(economy->Gold(), 0);
  EXPECT_FLOAT_EQ(military->shipProductionSpeed, 2);
  EXPECT_FLOAT_EQ(military->planeProductionSpeed, 2);
  // The fourth upgrade unlocks atomic weapons and, unlike the other three, leaves the production
  // speed alone.
  EXPECT_FLOAT_EQ(military->atomicProductionSpeed, 1);
  EXPECT_TRUE(military->canBuildAtom);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(military->ticks[static_cast<size_t>(i)]->active()) << i;
}

struct PanelCase {
  const char* name;
  bool industry, building, panelBefore;
  const char* notice;  // null: none
  bool panelAfter;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.name;
}

class MilitaryBuildsPanelTest : public MilitaryTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MilitaryBuildsPanelTest, OpensOnlyWithIndustryAndAFreeLine) {
  const PanelCase& c = GetParam();
  Begin();
  Unlock(c.industry);
  // Set directly, without an order, so no price is paid and no other notice gets into the record.
  military->isBuilding = c.building;
  military->buildsPanel->SetActive(c.panelBefore);
  military->OpeningBuildsPanel();
  EXPECT_EQ(Taken().notices, c.notice ? std::vector<std::string>{c.notice} : None());
  EXPECT_EQ(military->buildsPanel->active(), c.panelAfter);
}

// The row without industry also has a busy line, which shows that industry is checked first: the
// notice is "NO INDUSTRY" and the panel stays open. A busy line alone closes it.
INSTANTIATE_TEST_SUITE_P(Military, MilitaryBuildsPanelTest,
                         ::testing::Values(PanelCase{"Opens", true, false, false, nullptr, true},
                                           PanelCase{"NoIndustryLeavesItAsItWas", false, true, true,
                                                     "NO INDUSTRY", true},
                                           PanelCase{"BusyLineClosesIt", true, true, true, "BUSY", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilitaryTest, TheEngineerPanelClosesAgainOnlyWhileBuilding) {
  Begin();
  military->EngineerPanelControl();
  EXPECT_TRUE(military->engineerPanel->active());
  EXPECT_EQ(Taken().notices, None());
  // The flag alone decides here; no order is running and no unit is in the slot.
  military->isBuilding = true;
  military->EngineerPanelControl();
  EXPECT_FALSE(military->engineerPanel->active());
  EXPECT_EQ(Taken().notices, std::vector<std::string>{"ENGINEERS BUSY"});
}

}  // namespace
}  // namespace tl::test
