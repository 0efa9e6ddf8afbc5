#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/game_event_manager.h"
#include "events/politician.h"
#include "events/slot.h"
#include "military/military.h"
#include "runtime/widgets/slider.h"
#include "screen/stability_screen.h"
#include "services/notice_log.h"
#include "society_fixture.h"

namespace tl {
namespace {

const TypeInfo& MilitaryType() {
  return TypeOf<Military>();
}

using Texts = std::vector<std::string>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Color kRed = Color::Red();
constexpr Color kGreen = Color::Green();
constexpr Color kWhite = Color::White();
constexpr Color kFirstColor{0.9f, 0.8f, 0.3f, 1};

class StabilityTest : public SocietyFixture {
 protected:
  void SetUp() override {
    SocietyFixture::SetUp();
    Military::main = nullptr;
    stability = Add<Stability>("SocietyManager");
    screen = Add<StabilityScreen>(stability->gameObject());
    soldierBar = Bar("SoldierBar");
    policeBar = Bar("PoliceBar");
    doctorBar = Bar("DoctorBar");
    screen->soldierRecruitmentBar = soldierBar;
    screen->policeRecruitmentBar = policeBar;
    screen->doctorRecruitmentBar = doctorBar;
    for (Ref<Label> StabilityScreen::*label :
         {&StabilityScreen::peopleHappiness, &StabilityScreen::whatPeopleThink, &StabilityScreen::crimeRate,
          &StabilityScreen::economySituation, &StabilityScreen::populationChange,
          &StabilityScreen::doctorText, &StabilityScreen::goldDecreasing})
      screen->*label = AddLabel("ReportLabel");
    screen->mainTabGoldText = AddLabel("GoldText");
    screen->mainTabGoldText->color = kFirstColor;
    screen->happinessKeys = {"people_0", "people_1", "people_2", "people_3"};
    screen->crimeKeys = {"crime_0", "crime_1", "crime_2", "crime_3"};
    screen->treasuryKeys = {"economy_0", "economy_1", "economy_2"};
    screen->thoughts = {"thought_0", "thought_1", "thought_2", "thought_3", "thought_4"};
  }

  void TearDown() override {
    Military::main = nullptr;
    SocietyFixture::TearDown();
  }

  Scrollbar* Bar(const std::string& name) {
    auto* bar = Add<Scrollbar>(name);
    bar->image = Add<Image>(name + "Handle", bar->gameObject());
    return bar;
  }

  /// The effect carrying `codeName`, shared by every card of that name as a loaded asset is.
  AssetRef<PoliticianEffect> Effect(const std::string& codeName) {
    std::shared_ptr<PoliticianEffect>& effect = effects_[codeName];
    if (!effect) {
      effect = std::make_shared<PoliticianEffect>();
      effect->codeNamePolitician = codeName;
    }
    return AssetRef<PoliticianEffect>(codeName, effect);
  }

  /// A politician's card whose effect carries `codeName`.
  Politician* AddPolitician(const char* codeName) {
    auto* card = Add<Politician>(codeName);
    card->effect = Effect(codeName);
    return card;
  }

  Component* AddMilitary() {
    military = scene().AddComponent(Make("Military", nullptr, false), MilitaryType());
    return military;
  }

  /// Brings the scene alive and runs its first (paused) frame, which starts the model.
  void Begin() {
    BringAlive();
    Frame(0);
    Heard();
  }

  // The console's way in: private values and members by their declared names.
  static Value Get(Component* c, const char* member) { return c->Type().FindField(member)->get(c); }
  static void Set(Component* c, const char* member, Value v) {
    ASSERT_TRUE(c->Type().FindField(member)->set(c, v));
  }
  float Private(const char* member) { return std::get<float>(Get(stability, member).data); }

  void Situation(float stab, float crime, float gold, float growth) {
    stability->stabilityPercentage = stab;
    stability->crimePercentage = crime;
    economy->SetGold(gold);
    population->populationGrowthRate = growth;
  }

  Stability* stability = nullptr;
  StabilityScreen* screen = nullptr;
  Scrollbar* soldierBar = nullptr;
  Scrollbar* policeBar = nullptr;
  Scrollbar* doctorBar = nullptr;
  Component* military = nullptr;

 private:
  std::map<std::string, std::shared_ptr<PoliticianEffect>> effects_;
};

TEST_F(StabilityTest, EachStepOfTheFrameSeesWhatTheStepsBeforeItLeft) {
  Begin();
  Situation(19.98f, 45, 2001, 0);
  soldierBar->SetValue(1);  // 45 gold per second
  Frame(0.25f);

  // The recovery lifts stability over 20 before its band is read...
  EXPECT_EQ(screen->peopleHappiness->text, "uneasy");
  // ...and the drain empties the treasury below 2000 before the economy looks at it.
  EXPECT_FLOAT_EQ(economy->Gold(), 1989.75f);
  EXPECT_EQ(screen->economySituation->text, "poor");
  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 19.98f + 0.025f - 0.0125f);
  // The doctor label shows the count from before this frame's change.
  EXPECT_EQ(screen->doctorText->text, "15 doctors");
  EXPECT_FLOAT_EQ(stability->doctorCount, 15 - 0.0125f);
  // Poor treasury -0.1/s and doctors +0.1/s cancel out before the label is written.
  EXPECT_FLOAT_EQ(population->populationGrowthRate, 0);
  EXPECT_EQ(screen->populationChange->text, "0");
  EXPECT_FLOAT_EQ(stability->soldierIncrease, 5);
}

struct BandCase {
  const char* name;
  float stability, crime, gold, growth;
  float stabilityRate, growthRate;  // per second over the frame; NaN: not observable here
  Ref<Label> StabilityScreen::*label;
  const char* text;
  Color color;
};

TEST_F(StabilityTest, BandEdgesBelongToTheUpperBand) {
  // A frame so short that a value on an edge stays exactly there while the
  // rates still show on a value that starts just above 0 (a frame never ends below it).
  constexpr float dt = 1e-6f;
  constexpr float kLow = 1e-3f;
  const BandCase cases[] = {
      {"stability under 20 costs growth", 19.99f, 45, 5000, 0, kNaN, 0.1f - 0.05f,
       &StabilityScreen::peopleHappiness, "furious", kRed},
      {"stability 20 is spared", 20, 45, 5000, 0, kNaN, 0.1f, &StabilityScreen::peopleHappiness, "uneasy",
       kRed},
      {"stability 35 is calm", 35, 45, 5000, 0, kNaN, 0.1f, &StabilityScreen::peopleHappiness, "calm",
       kWhite},
      {"stability 70 is happy", 70, 45, 5000, 0, kNaN, 0.1f, &StabilityScreen::peopleHappiness, "happy",
       kGreen},
      {"crime under 30 lifts stability", kLow, 29.99f, 5000, 0, 0.1f + 0.2f, 0.05f,
       &StabilityScreen::crimeRate, "safe", kGreen},
      {"crime 30 is neutral", kLow, 30, 5000, 0, 0.1f, 0.05f, &StabilityScreen::crimeRate, "some crime",
       kWhite},
      {"crime 60 costs stability and growth", kLow, 60, 5000, 0, 0.1f - 0.2f, 0.05f - 1.f / 15,
       &StabilityScreen::crimeRate, "dangerous", kRed},
      {"crime 90 costs more", kLow, 90, 5000, 0, 0.1f - 0.5f, 0.05f - 0.25f, &StabilityScreen::crimeRate,
       "lawless", kRed},
      {"treasury under 2000 costs both", kLow, 45, 1999.99f, 0, 0.1f - 0.05f, 0.05f - 0.1f,
       &StabilityScreen::economySituation, "poor", kRed},
      {"treasury 2000 is spared", kLow, 45, 2000, 0, 0.1f, 0.05f, &StabilityScreen::economySituation,
       "steady", kWhite},
      {"treasury 20000 booms", kLow, 45, 20000, 0, 0.1f, 0.05f, &StabilityScreen::economySituation, "booming",
       kGreen},
      // Red is for a rate that costs stability, whichever way it goes; the words say which.
      {"growth -20 is tolerated", kLow, 45, 5000, -20, 0.1f, kNaN, &StabilityScreen::populationChange, "-20",
       kGreen},
      {"growth under -20 costs stability", kLow, 45, 5000, -20.01f, 0, kNaN,
       &StabilityScreen::populationChange, "-20 falling fast", kRed},
      {"growth 60 is tolerated", kLow, 45, 5000, 60, 0.1f, kNaN, &StabilityScreen::populationChange, "+60",
       kGreen},
      {"growth over 60 costs stability", kLow, 45, 5000, 60.01f, 0, kNaN, &StabilityScreen::populationChange,
       "+60 too fast", kRed},
  };
  Begin();
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Situation(c.stability, c.crime, c.gold, c.growth);
    Frame(dt);
    if (!std::isnan(c.stabilityRate)) {
      EXPECT_NEAR(stability->stabilityPercentage, c.stability + c.stabilityRate * dt, 1e-3f * dt);
    }
    if (!std::isnan(c.growthRate)) {
      EXPECT_NEAR(population->populationGrowthRate, c.growth + c.growthRate * dt, 1e-3f * dt);
    }
    Label& label = *(screen->*c.label);
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(label.color, c.color);
  }
}

TEST_F(StabilityTest, TheTopOfTheScaleIsHeldAtOneHundred) {
  Begin();
  Situation(100.5f, 45, 5000, 0);
  Frame(1);
  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 100);
  EXPECT_EQ(screen->whatPeopleThink->text, "adore");

  // Paused, 100 does not move past 100, so the last but one thought shows.
  Time::SetTimeScale(0);
  stability->stabilityPercentage = 100;
  Frame(1);
  EXPECT_EQ(screen->whatPeopleThink->text, "cheer");
}

TEST_F(StabilityTest, TheBottomOfTheScaleIsHeldAtNothingAfterTheDrains) {
  Begin();
  // Rampant crime and a poor treasury drain more in one frame than the floor at its start allows.
  Situation(0.05f, 95, 100, 0);
  Frame(1);
  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 0);
}

TEST_F(StabilityTest, TheDrainFollowsTheBarsOnlyWhenOneMoves) {
  // Bars that the scene already holds at full cost nothing until one moves.
  soldierBar->SetValue(1);
  policeBar->SetValue(1);
  doctorBar->SetValue(1);
  Begin();
  Frame(1);
  EXPECT_FLOAT_EQ(economy->Gold(), 1000);
  EXPECT_EQ(screen->goldDecreasing->text, "0 gold/s");

  policeBar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Private("_goldDecrease"), 87.5f);
  EXPECT_EQ(screen->goldDecreasing->text, "0 gold/s");  // the label follows at the next frame
  policeBar->SetValue(1);
  Frame(1);
  EXPECT_FLOAT_EQ(Private("_goldDecrease"), 110);
  EXPECT_FLOAT_EQ(economy->Gold(), 890);
  EXPECT_EQ(screen->goldDecreasing->text, "-110 gold/s");
  EXPECT_EQ(screen->goldDecreasing->color, kRed);
}

struct EndingCase {
  const char* name;
  float gold, crime, growth, doctors;
  bool ulvane;
  int leadFrames;  // frames of collapse alone before the treasury is emptied
  int frames;      // frames of half a second until the ending shows
  const char* text;
  bool labelsRefreshed;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
  *os << c.name;
}

class StabilityEndingTest : public StabilityTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(StabilityEndingTest, ComesAfterFortySecondsOfTroubleAndOnlyOnce) {
  const EndingCase& c = GetParam();
  stability->isUlvaneActive = c.ulvane;
  Begin();
  Situation(30, c.crime, c.leadFrames > 0 ? 5000 : c.gold, c.growth);
  stability->doctorCount = c.doctors;
  for (int i = 0; i < c.frames - 1; ++i) {
    if (i == c.leadFrames) economy->SetGold(c.gold);
    Frame(0.5f);
  }
  EXPECT_FALSE(stability->canGameEnd);
  EXPECT_FALSE(ui->endGamePanel->active());
  EXPECT_TRUE(Heard().empty());

  screen->peopleHappiness->text = "stale";
  Frame(0.5f);
  EXPECT_TRUE(stability->canGameEnd);
  EXPECT_TRUE(ui->endGamePanel->active());
  EXPECT_EQ(ui->endGameInfo->text, c.text);
  EXPECT_EQ(ui->endGameTitle->text, "LOSE");  // titled a defeat, whichever ending
  EXPECT_EQ(Heard(), (std::vector<std::string>{"stop()", "BattleLost"}));
  EXPECT_EQ(screen->peopleHappiness->text != "stale", c.labelsRefreshed);

  // The model goes on; the endings do not.
  ui->endGameInfo->text = "";
  Frames(100, 0.5f);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(ui->endGameInfo->text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Society, StabilityEndingTest,
    ::testing::Values(EndingCase{"CrimeAt100BringsTheRaid", 5000, 100, 0, 15, false, 0, 80, "RAID", true},
                      EndingCase{"CollapseUnderUlvane", 5000, 100, 0, 15, true, 0, 80, "ULVANE", false},
                      EndingCase{"GrowthAtMinus50IsThePlague", 5000, 30, -50, 0, false, 0, 80, "PLAGUE",
                                 false},
                      EndingCase{"AnEmptyTreasury", 0, 30, 0, 15, false, 0, 80, "BANKRUPT", true},
                      // Both at once run the shared clock down twice per frame; the bankruptcy step takes the
                      // last half second...
                      EndingCase{"BothAtOnce", 0, 100, 0, 15, false, 0, 40, "BANKRUPT", true},
                      // ...unless the collapse started half a second earlier.
                      EndingCase{"CollapseHalfASecondAhead", 0, 100, 0, 15, false, 1, 41, "RAID", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StabilityTest, AnEmptyTreasuryStopsRecruiting) {
  Begin();
  soldierBar->SetValue(1);
  doctorBar->SetValue(0.5f);
  economy->SetGold(30);
  Frame(1);  // the drain takes the last 30 gold
  EXPECT_FLOAT_EQ(economy->Gold(), 0);
  EXPECT_FLOAT_EQ(soldierBar->value(), 1);
  NoticeLog::TakeNew();
  Frame(1);
  EXPECT_FLOAT_EQ(soldierBar->value(), 0);
  EXPECT_FLOAT_EQ(doctorBar->value(), 0);
  EXPECT_FLOAT_EQ(Private("_goldDecrease"), 0);
  // The player is told, as the countdown starts, and again at every reset.
  EXPECT_EQ(NoticeLog::TakeNew(), (Texts{"BROKE! 40 s left", "RECRUITING STOPPED"}));
  soldierBar->SetValue(1);
  Frame(1);
  EXPECT_FLOAT_EQ(soldierBar->value(), 0);
  EXPECT_EQ(NoticeLog::TakeNew(), (Texts{"RECRUITING STOPPED"}));
  Frame(1);  // bars already at 0: nothing to tell
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
}

// The moment an ending starts to threaten, the player hears what threatens
// and how long is left; once for each spell of trouble.
TEST_F(StabilityTest, AThreatenedEndingIsAnnouncedOnceWithItsCausesAndTheTimeLeft) {
  Begin();
  economy->SetGold(5000);
  NoticeLog::TakeNew();
  Frames(4, 0.5f);
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  EXPECT_FALSE(stability->Threats().Any());

  economy->SetGold(0);
  stability->crimePercentage = 100;
  Frame(0.5f);
  EXPECT_EQ(NoticeLog::TakeNew(), (Texts{"BROKE, LAWLESS! 40 s left"}));
  EXPECT_EQ(Stability::ThreatWords(stability->Threats()), "BROKE, LAWLESS");
  Frames(4, 0.5f);
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  EXPECT_FLOAT_EQ(stability->EndingTimeLeft(), 35);  // two causes run the shared clock twice as fast

  economy->SetGold(5000);
  stability->crimePercentage = 10;
  Frame(0.5f);
  EXPECT_FALSE(stability->Threats().Any());
  stability->stabilityPercentage = 0;
  Frame(0.5f);
  EXPECT_EQ(NoticeLog::TakeNew(), (Texts{"UNSTABLE! 35 s left"}));
}

TEST_F(StabilityTest, ThePlagueWaitsForAShortageOfDoctorsAndEndsOnlyWithTheCure) {
  Begin();
  economy->SetGold(5000);
  stability->doctorCount = 0;
  Frames(5, 1);
  EXPECT_FLOAT_EQ(Private("plagueTimer"), 15);
  stability->doctorCount = 100;
  Frames(5, 1);
  EXPECT_FLOAT_EQ(Private("plagueTimer"), 15);  // keeps its place while doctors are back

  stability->doctorCount = 0;
  Frames(15, 1);
  EXPECT_FLOAT_EQ(Private("plagueTimer"), 0);
  EXPECT_FALSE(stability->isPlagueStarted);
  Frame(1);
  EXPECT_TRUE(stability->isPlagueStarted);

  // Without doctors the rate loses 1 per second; the plague adds 2 more.
  float before = population->populationGrowthRate;
  Frame(1);
  EXPECT_FLOAT_EQ(population->populationGrowthRate - before, -3);

  stability->isPlagueFinished = true;
  Frame(1);
  EXPECT_FALSE(stability->isPlagueStarted);
  before = population->populationGrowthRate;
  Frames(30, 1);
  EXPECT_FLOAT_EQ(population->populationGrowthRate - before, -30);
  EXPECT_FALSE(stability->isPlagueStarted);
}

struct NewPartyCase {
  const char* name;
  std::vector<const char*> seated;  // code name per slot, in scene order; null: an empty slot
  bool withMilitary;
  int emptied;  // -1: none
  const char* text;
  float bramPower;
  bool kestrinActive;
};

void PrintTo(const NewPartyCase& c, std::ostream* os) {
  *os << c.name;
}

class NewPartyTest : public StabilityTest, public ::testing::WithParamInterface<NewPartyCase> {};

TEST_P(NewPartyTest, RemovesTheFirstBramOrKestrinFifteenSecondsAfterTheRefusal) {
  const NewPartyCase& c = GetParam();
  Component* forces = c.withMilitary ? AddMilitary() : nullptr;
  if (forces) {
    Set(forces, "bramPower", Traits<float>::ToValue(2.f));
    Set(forces, "isKestrinActive", Traits<bool>::ToValue(true));
  }
  // The scheduler carries the revenge out; the society only keeps its clock.
  auto* events = Add<GameEventManager>("GameEventManager");
  events->revengeOnBram = Effect("Bram");
  events->revengeOnKestrin = Effect("Kestrin");
  std::vector<Slot*> slots;
  for (const char* codeName : c.seated) {
    Slot* slot = Add<Slot>("Slot");
    if (codeName) {
      slot->currentPolitician = AddPolitician(codeName);
    }
    slots.push_back(slot);
  }
  Begin();
  stability->isNewPartyDeclined = true;
  Frames(29, 0.5f);
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(slots[i]->currentPolitician != nullptr, c.seated[i] != nullptr) << "too early, slot " << i;

  Frame(0.5f);
  for (size_t i = 0; i < slots.size(); ++i) {
    bool emptied = static_cast<int>(i) == c.emptied;
    EXPECT_EQ(slots[i]->currentPolitician != nullptr, c.seated[i] != nullptr && !emptied) << "slot " << i;
    EXPECT_FALSE(slots[i]->isOpen) << "an emptied slot stays closed";
  }
  EXPECT_FALSE(stability->isNewPartyDeclined);
  const bool shown = c.emptied >= 0;
  EXPECT_EQ(ui->buildingCompletedPanel->active(), shown);
  EXPECT_EQ(ui->buildCompletedText->text, c.text);
  if (shown) {
    EXPECT_EQ(ui->buildCompletedImage->sprite, ui->punishmentSprite);
  }
  EXPECT_EQ(Heard(), shown ? std::vector<std::string>{"Death"} : std::vector<std::string>{});
  if (forces) {
    EXPECT_FLOAT_EQ(std::get<float>(Get(forces, "bramPower").data), c.bramPower);
    EXPECT_EQ(std::get<bool>(Get(forces, "isKestrinActive").data), c.kestrinActive);
  }

  // Once only: a Bram seated later stays.
  Politician* later = AddPolitician("Bram");
  BringAlive();
  slots[0]->currentPolitician = later;
  Frames(40, 0.5f);
  EXPECT_TRUE(slots[0]->currentPolitician == later);
}

INSTANTIATE_TEST_SUITE_P(
    Society, NewPartyTest,
    ::testing::Values(
        NewPartyCase{"BramGoes", {"Pellam", "Bram", "Kestrin"}, true, 1, "BRAM SLAIN", 1, true},
        NewPartyCase{"TheFirstInSceneOrderGoes", {"Kestrin", "Bram"}, true, 0, "KESTRIN SLAIN", 2, false},
        NewPartyCase{"EmptySlotsArePassedOver", {nullptr, "Kestrin"}, true, 1, "KESTRIN SLAIN", 2, false},
        NewPartyCase{"NeitherInOffice", {"Zelva", nullptr}, true, -1, "", 2, true},
        NewPartyCase{"WithoutAMilitaryThePoliticianStillGoes", {"Bram"}, false, 0, "BRAM SLAIN", 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StabilityTest, APausedGameMovesNothingButStillRefreshesAndStopsRecruiting) {
  Begin();
  policeBar->SetValue(0.5f);
  Situation(0, 100, 0, -60);
  stability->doctorCount = 0;
  Time::SetTimeScale(0);
  screen->crimeRate->text = "stale";
  Frame(1);

  EXPECT_FLOAT_EQ(stability->stabilityPercentage, 0);
  EXPECT_FLOAT_EQ(stability->crimePercentage, 100);
  EXPECT_FLOAT_EQ(stability->doctorCount, 0);
  EXPECT_FLOAT_EQ(population->populationGrowthRate, -60);
  EXPECT_FLOAT_EQ(Private("gameWillEnd"), 40);
  EXPECT_FLOAT_EQ(Private("plagueTimer"), 20);
  EXPECT_EQ(screen->crimeRate->text, "lawless");
  EXPECT_FLOAT_EQ(policeBar->value(), 0);
  EXPECT_FLOAT_EQ(Private("_goldDecrease"), 0);
}

// A cost reads in red, never green; one that rounds to nothing reads a plain 0.
TEST_F(StabilityTest, TheDrainLabelShowsACostInRedAndNoCostAsAPlainZero) {
  struct Case {
    float soldier, police, doctor;
    const char* text;
    Color color;
  };
  const Case cases[] = {
      {1, 0.5f, 0.625f, "-80 gold/s", kRed},
      {0, 0, 0.02f, "0 gold/s", kWhite},  // 0.4 gold/s
      {0, 0, 0, "0 gold/s", kWhite},
      {0, 0, 0.03f, "-1 gold/s", kRed},  // 0.6
  };
  Begin();
  Time::SetTimeScale(0);
  for (const Case& c : cases) {
    soldierBar->SetValue(c.soldier);
    policeBar->SetValue(c.police);
    doctorBar->SetValue(c.doctor);
    Frame(1);
    EXPECT_EQ(screen->goldDecreasing->text, c.text);
    EXPECT_EQ(screen->goldDecreasing->color, c.color);
  }
}

TEST_F(StabilityTest, TheGrowthLabelShowsWholeNumbersWithTheirSign) {
  struct Case {
    float growth;
    const char* text;
    Color color;
  };
  // A "+" stands before any rate above 0, even one that rounds to 0; the
  // colour is red only for a rate that costs stability, either way.
  const Case cases[] = {
      {0, "0", kGreen},      {0.3f, "+0", kGreen},          {-0.3f, "0", kGreen},
      {-3.2f, "-3", kGreen}, {-20, "-20", kGreen},          {-20.5f, "-21 falling fast", kRed},
      {60, "+60", kGreen},   {60.5f, "+61 too fast", kRed}, {3, "+3", kGreen},
  };
  Begin();
  Time::SetTimeScale(0);
  for (const Case& c : cases) {
    population->populationGrowthRate = c.growth;
    Frame(1);
    EXPECT_EQ(screen->populationChange->text, c.text) << c.growth;
    EXPECT_EQ(screen->populationChange->color, c.color) << c.growth;
  }
}

TEST_F(StabilityTest, TheDoctorLabelCountsInTheRightNumber) {
  struct Case {
    float doctors;
    const char* text;
  };
  const Case cases[] = {{1, "1 doctor"}, {0.6f, "1 doctor"}, {1.5f, "2 doctors"}, {0, "0 doctors"}};
  Begin();
  Time::SetTimeScale(0);
  for (const Case& c : cases) {
    stability->doctorCount = c.doctors;
    Frame(1);
    EXPECT_EQ(screen->doctorText->text, c.text) << c.doctors;
  }
}

// The gold label's colour: red on an almost empty treasury, its first colour
// below 2000, green when rich; between 2000 and 20000 it keeps a green from
// riches but never a red from poverty.
TEST_F(StabilityTest, TheMainTabGoldColourFollowsTheTreasuryBand) {
  struct Step {
    float gold;
    const char* text;
    Color color, tab;
  };
  const Step steps[] = {
      {25000, "booming", kGreen, kGreen},     {10000, "steady", kWhite, kGreen},
      {2000, "steady", kWhite, kGreen},       {1999, "poor", kRed, kFirstColor},
      {10000, "steady", kWhite, kFirstColor}, {200, "poor", kRed, kRed},
      {10000, "steady", kWhite, kFirstColor}, {20000, "booming", kGreen, kGreen},
  };
  Begin();
  EXPECT_EQ(std::get<Color>(Get(screen, "firstColor").data), kFirstColor);
  Time::SetTimeScale(0);
  for (const Step& s : steps) {
    economy->SetGold(s.gold);
    Frame(1);
    EXPECT_EQ(screen->economySituation->text, s.text) << s.gold;
    EXPECT_EQ(screen->economySituation->color, s.color) << s.gold;
    EXPECT_EQ(screen->mainTabGoldText->color, s.tab) << s.gold;
  }
}

TEST_F(StabilityTest, FennickLocksTheDoctorBarAndKeepsThePlagueAway) {
  Begin();
  doctorBar->SetValue(1);
  stability->isFennickActive = true;
  stability->doctorCount = 300000;
  Frames(60, 1);
  EXPECT_FLOAT_EQ(doctorBar->value(), 0);
  EXPECT_EQ(doctorBar->image->color, kGreen);
  EXPECT_EQ(screen->doctorText->text, "Dr. Fennick");
  EXPECT_EQ(screen->doctorText->color, kGreen);
  EXPECT_FLOAT_EQ(Private("plagueTimer"), 20);
}

TEST_F(StabilityTest, AMissingTextKeyIsReportedWithTheArrayAndIndex) {
  screen->happinessKeys.resize(2);
  Begin();
  stability->stabilityPercentage = 50;
  Frame(0);
  auto lines = Log::TakeNew();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("StabilityScreen.peop has no text key at 2"), std::string::npos)
      << lines.back();
}

}  // namespace
}  // namespace tl
