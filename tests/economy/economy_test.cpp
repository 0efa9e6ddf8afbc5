// The treasury: earning, the three policies and what a purchase changes.

#include "economy/economy.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"
#include "economy/population.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "screen/economy_decide_panel.h"
#include "screen/economy_screen.h"
#include "screen/ui_manager.h"
#include "services/audio_manager.h"
#include "services/debug_text.h"
#include "services/notice_log.h"
#include "society/tax_manager.h"

namespace tl::test {
namespace {

// Builds by hand the part of the game scene that money touches: the treasury, its screen, the
// population, the gold label, a notice template, a sound player and a hidden tax chest. Tests put
// gold, unlock flags or a policy straight into the objects, buy through Buy or run frames, then
// read fields, labels, notices and sounds. A purchase takes its gold and adds its population
// growth at once, while the rate of earning follows from the policy during a frame, after that
// frame has earned. So labels and earnings trail a change of policy by one frame, and many
// expectations depend on which frame they are read in.
class EconomyTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameObject* managers = Make("Managers");
    economy = Add<Economy>(managers);
    screen = Add<EconomyScreen>(managers);
    population = Add<Population>(managers);

    GameObject* ui = Make("UIManager");
    ui_ = Add<UIManager>(ui);
    GameObject* gold = MakeWidget("GoldText");
    ui_->goldText = Add<Label>(gold);
    GameObject* noticeArea = MakeWidget("Debug Text");
    GameObject* notice = MakeWidget("Notice", noticeArea, false);
    Add<Label>(notice);
    Add<DebugText>(notice);
    ui_->noticeTemplate = notice;
    ui_->noticeParent = noticeArea;

    GameObject* sounds = Make("AudioManager");
    AudioManager* player = Add<AudioManager>(sounds);
    // "Anvil" is the one sound this player knows. The purchase rows expect it for industry and
    // tech, and silence for agriculture and for refusals.
    player->sounds.resize(1);
    player->sounds[0].name = "Anvil";

    // The chest stays hidden: only its tax amount matters here.
    tax = Add<TaxManager>(Make("TaxChest", nullptr, false));

    // The three lists are filled side by side, so 0, 1 and 2 mean Agriculture, Industry and
    // Technology in each of them, and the same numbers go to Buy and OpenEconomyPanel. A changed
    // order here would make the index checks below look at the wrong policy.
    for (const char* name : {"Agriculture", "Industry", "Technology"}) {
      economy->ambiences.push_back(Make(std::string(name) + "Ambience", nullptr, false));
      screen->correctTick.push_back(Make(std::string(name) + "Tick", nullptr, false));
      screen->econonmyButtons.push_back(Add<Button>(MakeWidget(std::string(name) + "Button")));
    }
    screen->economyGrowthText = Add<Label>(MakeWidget("EconomyGrowthText"));
    screen->currentEconomyPolicyTopText = Add<Label>(MakeWidget("CurrentPolicyText"));
    // The references above are filled in before the objects come alive and take their first frame.
    BringAlive();
    Frame();  // scene start
    // Empties the list of heard sounds, so a test that reads it later sees just what its own steps
    // played.
    audio.TakeHeard();
  }

  /// Buys the policy at `index` as the decide panel's buy button does.
  void Buy(int index) {
    // ChangeEconomicGrowth takes no argument and reads its choice from policyIndex, so the index
    // has to be set first. No panel is opened here, which also lets a row pass an index that no
    // panel would give.
    economy->policyIndex = index;
    economy->ChangeEconomicGrowth();
  }

  Economy* economy = nullptr;
  EconomyScreen* screen = nullptr;
  Population* population = nullptr;
  UIManager* ui_ = nullptr;
  TaxManager* tax = nullptr;
};

// A second of play with no policy adds nothing to the starting 1000.
TEST_F(EconomyTest, NewGameEarnsNothingAndShowsZeroRate) {
  Frame(64);
  EXPECT_EQ(economy->Gold(), 1000);
  EXPECT_EQ(screen->economyGrowthText->text, "Growth: +0 gold/s");
  EXPECT_EQ(ui_->goldText->text, "1000");
}

// One purchase: the gold and unlock flags it starts from, then what must hold right after it. A
// refused purchase has a notice or a useless index, keeps its gold and its None policy, and has a
// growthBonus of 0.
struct PurchaseCase {
  const char* what;
  int index;
  float gold;
  bool agricultureUnlocked;
  bool industryUnlocked;
  const char* notice;  // null: the purchase goes through
  float goldAfter;
  EconomicPolicy policyAfter;
  float growthBonus;
  bool anvil;
};

// Joins the scene above with a row of the table. GoogleTest runs SetUp anew for each row, so no
// purchase sees what an earlier one left.
class PurchaseTest : public EconomyTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, RefusesOrBuys) {
  const PurchaseCase& c = GetParam();
  economy->SetGold(c.gold);
  // The flags are set without buying what they stand for, so a row can start with industry
  // unlocked while the policy in force is still None.
  economy->agricultureUnlocked = c.agricultureUnlocked;
  economy->industryUnlocked = c.industryUnlocked;
  // The bonus is checked against the rate found here, so the rows don't depend on what rate the
  // population starts with.
  const float rateBefore = population->populationGrowthRate;

  Buy(c.index);

  // Notices, gold, policy, growth and sound are read with no frame in between: the purchase itself
  // has to cause them.
  std::vector<std::string> notices = NoticeLog::TakeNew();
  if (c.notice)
    EXPECT_EQ(notices, std::vector<std::string>{c.notice});
  else
    EXPECT_TRUE(notices.empty());
  // Exact comparison works because the amounts are exact in a float: 500.5 - 500 leaves 0.5.
  EXPECT_EQ(economy->Gold(), c.goldAfter);
  EXPECT_EQ(economy->_policy, c.policyAfter);
  EXPECT_EQ(population->populationGrowthRate, rateBefore + c.growthBonus);
  EXPECT_EQ(audio.TakeHeard(), c.anvil ? std::vector<std::string>{"Anvil"} : std::vector<std::string>{});
}

constexpr auto kNone = EconomicPolicy::None;

INSTANTIATE_TEST_SUITE_P(
    Policies, PurchaseTest,
    ::testing::Values(
        PurchaseCase{"agriculture at exactly its price", 0, 500, false, false, "Not enough gold", 500, kNone,
                     0, false},
        PurchaseCase{"agriculture just above its price", 0, 500.5f, false, false, nullptr, 0.5f,
                     EconomicPolicy::Agriculture, 5, false},
        PurchaseCase{"industry before agriculture", 1, 10000, false, false, "Farms come first", 10000, kNone,
                     0, false},
        PurchaseCase{"tech before industry, rich", 2, 10000, true, false, "Factories come first", 10000,
                     kNone, 0, false},
        PurchaseCase{"tech before industry, poor", 2, 10, true, false, "Factories come first", 10, kNone, 0,
                     false},
        PurchaseCase{"industry at exactly its price", 1, 2000, true, false, "Not enough gold", 2000, kNone, 0,
                     false},
        PurchaseCase{"industry", 1, 2500, true, false, nullptr, 500, EconomicPolicy::Industry, 10, true},
        PurchaseCase{"tech", 2, 6000, true, true, nullptr, 1000, EconomicPolicy::Tech, 20, true},
        PurchaseCase{"no panel open", -1, 6000, true, true, nullptr, 6000, kNone, 0, false},
        PurchaseCase{"index past the policies", 3, 6000, true, true, nullptr, 6000, kNone, 0, false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a case name, so "tech before
      // industry, rich" becomes "tech_before_industry__rich". Names must also differ within the
      // suite, hence the "rich" and "poor" endings. The cast is there because isalnum is undefined
      // for a negative char.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The ambience switches within the purchase and is checked before a frame runs, while the policy's
// name reaches its label in the next frame. The 10000 gold covers both prices, 500 + 2000.
TEST_F(EconomyTest, PurchaseShowsOnlyTheBoughtAmbienceAndNamesThePolicy) {
  economy->SetGold(10000);
  Buy(0);
  EXPECT_TRUE(economy->ambiences[0]->active());
  EXPECT_FALSE(economy->ambiences[1]->active());
  Frame();
  EXPECT_EQ(screen->currentEconomyPolicyTopText->text, "AGRICULTURE");
  Buy(1);
  EXPECT_FALSE(economy->ambiences[0]->active());
  EXPECT_TRUE(economy->ambiences[1]->active());
  EXPECT_FALSE(economy->ambiences[2]->active());
  Frame();
  EXPECT_EQ(screen->currentEconomyPolicyTopText->text, "INDUSTRY");
}

// The earning rate is replaced, 5 and then 15 rather than 20, whereas the population's growth
// bonuses add up to 5 + 10.
TEST_F(EconomyTest, AgricultureThenIndustryEarnsTheIndustryRateOnly) {
  economy->SetGold(10000);
  const float growthBefore = population->populationGrowthRate;
  Buy(0);
  Frame();
  EXPECT_TRUE(economy->agricultureUnlocked);
  EXPECT_EQ(economy->_economicGrowthPerSecond, 5);
  EXPECT_EQ(tax->taxes(), 5);  // agriculture leaves the chest's tax alone

  Buy(1);
  Frame();
  EXPECT_EQ(economy->_economicGrowthPerSecond, 15);
  EXPECT_EQ(tax->taxes(), 10);
  EXPECT_TRUE(economy->industryUnlocked);
  // Both were bought and neither is offered again, but only the one in force
  // keeps its tick: Industry replaced Agriculture.
  for (int i : {0, 1}) {
    // Frame has to come before these checks in the same way as for the rate: the ticks and buttons
    // are read as they stand after the purchase's frame.
    EXPECT_EQ(screen->correctTick[i]->active(), i == 1) << i;
    EXPECT_FALSE(screen->econonmyButtons[i]->interactable) << i;
  }
  EXPECT_FALSE(screen->correctTick[2]->active());
  EXPECT_TRUE(screen->econonmyButtons[2]->interactable);
  // The population's own frames cap nothing here; the policies added 5 + 10.
  EXPECT_EQ(population->populationGrowthRate, growthBefore + 15);

  // The label shows the rate in force at the start of the frame, then gold grows by it.
  const float gold = economy->Gold();
  // Half a second at 15 gold per second is 7.5. The frame after the purchase has already put the
  // 15 in force, so label and earnings agree here.
  Frame(1, 0.5f);
  EXPECT_EQ(screen->economyGrowthText->text, "Growth: +15 gold/s");
  EXPECT_FLOAT_EQ(economy->Gold(), gold + 7.5f);
}

// The purchase leaves 9500 gold. The next frame lasts a whole second but earns at the old rate of
// 0, and only then does the rate become 5; the second frame brings the gold to 9505.
TEST_F(EconomyTest, FirstFrameAfterPurchaseStillEarnsTheOldRate) {
  economy->SetGold(10000);
  Buy(0);
  const float gold = economy->Gold();
  Frame(1, 1.0f);
  EXPECT_EQ(economy->Gold(), gold);  // rate was 0 when the frame began
  EXPECT_EQ(screen->economyGrowthText->text, "Growth: +0 gold/s");
  Frame(1, 1.0f);
  EXPECT_EQ(economy->Gold(), gold + 5);
}

// The rates for one policy, first while Corvish is active and then one frame after he is not.
struct CorvishCase {
  EconomicPolicy policy;
  int32_t withCorvish;
  int32_t afterCorvish;
};

class CorvishTest : public EconomyTest, public ::testing::WithParamInterface<CorvishCase> {};

// The policy is written straight into the field, which shows that the rate is worked out from
// _policy in the frame and needs no purchase. Corvish adds 5 to each policy's own rate: 5, 15 and
// 40 become 10, 20 and 45. With no policy the rate goes from 0 to 5 and stays there after he
// stops, because None does not set it back.
TEST_P(CorvishTest, RateWhileServingAndAfter) {
  const CorvishCase& c = GetParam();
  economy->_policy = c.policy;
  economy->isCorvishActive = true;
  Frame();
  EXPECT_EQ(economy->_economicGrowthPerSecond, c.withCorvish);
  economy->isCorvishActive = false;
  Frame();
  EXPECT_EQ(economy->_economicGrowthPerSecond, c.afterCorvish);
}

INSTANTIATE_TEST_SUITE_P(Policies, CorvishTest,
                         ::testing::Values(CorvishCase{EconomicPolicy::None, 5, 5},
                                           CorvishCase{EconomicPolicy::Agriculture, 10, 5},
                                           CorvishCase{EconomicPolicy::Industry, 20, 15},
                                           CorvishCase{EconomicPolicy::Tech, 45, 40}));

// The growth label always carries a "+": a new game's 0 reads "+0", and the
// rate shown is the one the frame began with.
TEST_F(EconomyTest, GrowthLabelSignsEveryRateTheFrameBeganWith) {
  struct Case {
    EconomicPolicy policy;
    bool corvish;
    const char* first;  // the frame the policy comes into force
    const char* then;
  };
  // The rows share one economy and their order matters, since each `first` is the rate the row
  // before left behind. Agriculture opens with +5 because Corvish under None left 5, Industry with
  // Agriculture's 5, and Tech with Industry's 15. Moving a row changes the `first` of the one
  // after it.
  const Case cases[] = {
      {EconomicPolicy::None, false, "Growth: +0 gold/s", "Growth: +0 gold/s"},
      {EconomicPolicy::None, true, "Growth: +0 gold/s", "Growth: +5 gold/s"},
      {EconomicPolicy::Agriculture, false, "Growth: +5 gold/s", "Growth: +5 gold/s"},
      {EconomicPolicy::Industry, false, "Growth: +5 gold/s", "Growth: +15 gold/s"},
      {EconomicPolicy::Tech, true, "Growth: +15 gold/s", "Growth: +45 gold/s"},
  };
  for (const Case& c : cases) {
    economy->_policy = c.policy;
    economy->isCorvishActive = c.corvish;
    Frame();
    EXPECT_EQ(screen->economyGrowthText->text, c.first) << static_cast<int>(c.policy) << c.corvish;
    Frame();
    EXPECT_EQ(screen->economyGrowthText->text, c.then) << static_cast<int>(c.policy) << c.corvish;
    // No frame runs between this and the next row's policy, so the rate that Corvish raised is
    // still in force when that row's first frame begins.
    economy->isCorvishActive = false;
  }
}

TEST_F(EconomyTest, GoldLabelRoundsHalvesToEven) {
  // A treasury past the 64-bit integers still shows its digits.
  const std::pair<float, const char*> cases[] = {
      {2.5f, "2"}, {3.5f, "4"}, {0.5f, "0"}, {1000.4f, "1000"}, {1e20f, "100000002004087734272"}};
  // No policy is in force, so the frame adds nothing and the label shows exactly the gold set
  // here. Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. The last text is the float
  // nearest to 1e20 written out in full, far above the 64-bit limit of about 9.2e18.
  for (auto [gold, shown] : cases) {
    economy->SetGold(gold);
    Frame();
    EXPECT_EQ(ui_->goldText->text, shown) << gold;
  }
}

// 300 - 5000 asks for -4700, and SetGold stores 0 instead.
TEST_F(EconomyTest, GoldNeverGoesBelowZero) {
  economy->SetGold(300);
  economy->SetGold(economy->Gold() - 5000);
  EXPECT_EQ(economy->Gold(), 0);
}

TEST_F(EconomyTest, DecidePanelOpensOnAPolicyAndClosesToMinusOne) {
  GameObject* panel = Make("EconomyDecidePanel", nullptr, false);
  // The panel is made after SetUp has run, so the scene is brought alive once more.
  BringAlive();
  economy->economyDecidePanel = panel;
  economy->OpenEconomyPanel(2);
  EXPECT_TRUE(panel->active());
  EXPECT_EQ(economy->policyIndex, 2);
  economy->CloseEconomyPanel();
  EXPECT_FALSE(panel->active());
  // -1 is the index the "no panel open" purchase row uses, so a purchase after closing changes
  // nothing.
  EXPECT_EQ(economy->policyIndex, -1);
}

TEST_F(EconomyTest, DecidePanelDescribesThePolicyItIsOpenOn) {
  GameObject* panel = Make("EconomyDecidePanel", nullptr, false);
  auto* decide = Add<EconomyDecidePanel>(panel);
  decide->label = Add<Label>(MakeWidget("DecideLabel", panel));
  decide->gold = Add<Label>(MakeWidget("DecidePrice", panel));
  decide->benefits = Add<Label>(MakeWidget("DecideBenefits", panel));
  decide->img = Add<Image>(MakeWidget("DecidePicture", panel));
  decide->agricultureSprite = {"policies/agriculture"};
  decide->industrySprite = {"policies/industry"};
  decide->technologySprite = {"policies/technology"};
  BringAlive();
  economy->economyDecidePanel = panel;

  struct Row {
    int index;
    const char* label;
    const char* price;
    const char* benefits;
    const char* picture;
  };
  // The prices shown are the same 500, 2000 and 5000 that the purchase rows are tested against; a
  // changed price needs both places changed.
  const Row rows[] = {{0, "Agriculture", "500 gold", "Farms feed the people", "policies/agriculture"},
                      {1, "Industry", "2000 gold", "Factories pay taxes", "policies/industry"},
                      {2, "Technology", "5000 gold", "Machines do the work", "policies/technology"}};
  for (const Row& row : rows) {
    economy->OpenEconomyPanel(row.index);
    Frame();
    EXPECT_EQ(decide->label->text, row.label);
    EXPECT_EQ(decide->gold->text, row.price);
    EXPECT_EQ(decide->benefits->text, row.benefits);
    EXPECT_EQ(decide->img->sprite.name, row.picture);
  }
  // Shown with no policy chosen, the panel keeps what it showed.
  economy->policyIndex = -1;
  // The index is cleared without CloseEconomyPanel, so the panel is still visible while this frame
  // runs, and it keeps the text of the last row.
  Frame();
  EXPECT_EQ(decide->label->text, "Technology");
}

}  // namespace
}  // namespace tl::test
