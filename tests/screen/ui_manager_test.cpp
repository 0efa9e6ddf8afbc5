// The game screen presenter: notices, tabs and canvas groups, the panels it
// opens for others and the head-up display figures.

#include "screen/ui_manager.h"

#include <gtest/gtest.h>

#include "../support/game_scene_fixture.h"
#include "economy/economy.h"
#include "economy/population.h"
#include "runtime/animator.h"
#include "runtime/log.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/debug_text.h"
#include "services/game_manager.h"
#include "services/notice_log.h"
#include "services/notices.h"
#include "society/stability.h"

namespace tl::test {
namespace {

// Drives the game screen through its public calls and reads the result off the widgets. SetUp
// builds the managers, cameras, canvases, panels and notice area, hands them to the UIManager, and
// only then brings the scene alive and runs one frame, so every test begins after the screen's
// start. Some calls act at once, while others set state that the next frame turns into visible
// changes, which is why many checks follow a Frame. The logs are emptied by TakeNew, so each
// reading covers only what came since the last one.
class UIManagerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameObject* managers = Make("Managers");
    economy = Add<Economy>(managers);
    Add<Population>(managers);
    // The start test expects these three values on the display, so they must be set before the
    // first frame copies them.
    GameManager* record = Add<GameManager>(Make("GameManager"));
    record->leaderSprite = {"leaders/leader_2"};
    record->leaderName = "Mira Sol";
    record->partyName = "Harbour League";

    ui = Add<UIManager>(Make("UIManager"));
    mapCamera = Add<Camera>(Make("MainCamera"));
    otherCamera = Add<Camera>(Make("EconomyCamera"));  // shown at load: the start must switch it off

    GameObject* mapCanvas = MakeWidget("MapCanvas");
    ui->mainCanvas = mapCanvas;
    ui->mainCanvasGroup = Add<CanvasGroup>(mapCanvas);
    ui->ourPanel = MakeWidget("OurPanel", mapCanvas);
    ui->enemyPanel = MakeWidget("EnemyPanel", mapCanvas);
    ui->mainCamera = mapCamera;
    economyGroup = Add<CanvasGroup>(MakeWidget("EconomyScreen"));
    // The last argument makes the object inactive, which is what the canvas switching test needs:
    // a group that must be passed over.
    hiddenGroup = Add<CanvasGroup>(MakeWidget("HiddenScreen", nullptr, false));

    GameObject* hud = MakeWidget("HUD");
    ui->goldText = Add<Label>(MakeWidget("GoldText", hud));
    ui->populationText = Add<Label>(MakeWidget("PopulationText", hud));
    ui->stabilityText = Add<Label>(MakeWidget("StabilityText", hud));
    ui->leaderImage = Add<Image>(MakeWidget("LeaderPortrait", hud));
    ui->leaderName = Add<Label>(MakeWidget("LeaderNameText", hud));
    ui->partyText = Add<Label>(MakeWidget("PartyNameText", hud));

    // Built inactive, so a test that finds the panel active knows that the call opened it.
    GameObject* completed = MakeWidget("BuildingCompletedPanel", nullptr, false);
    ui->buildingCompletedPanel = completed;
    ui->buildCompletedImage = Add<Image>(MakeWidget("BuildCompletedImage", completed));
    ui->buildCompletedText = Add<Label>(MakeWidget("BuildCompletedText", completed));
    ui->tankSprite = {"units/tank"};
    ui->shipSprite = {"units/ship"};
    ui->planeSprite = {"units/plane"};
    ui->atomicSprite = {"units/atomic"};
    ui->punishmentSprite = {"units/punishment"};

    GameObject* endGame = MakeWidget("EndGamePanel", nullptr, false);
    ui->endGamePanel = endGame;
    ui->endGameInfo = Add<Label>(MakeWidget("EndGameInfo", endGame));

    // The notice area and its template: a label and the notice, on screen for one real second.
    GameObject* noticeArea = MakeWidget("Debug Text");
    noticeGroup = Add<CanvasGroup>(noticeArea);
    // Inactive as well, so the template never counts as a notice on screen in Notices.
    GameObject* notice = MakeWidget("Notice", noticeArea, false);
    // The stacking test relies on this height: an older notice has to sit at least 80 below the
    // newest.
    notice->SetSize({notice->rect().size.x, 80});
    Add<Label>(notice);
    DebugText* text = Add<DebugText>(notice);
    text->lifetime = 1;
    // With a lifetime of 1, fading covers the last quarter, from 0.75 seconds on.
    text->fadeTime = 0.25f;
    ui->noticeTemplate = notice;
    ui->noticeParent = noticeArea;
    noticeParent = noticeArea;
    // Comes after all the wiring, since the start reads the fields assigned above.
    BringAlive();
    Frame();  // scene start
  }

  /// The notices on screen now, in order.
  std::vector<GameObject*> Notices() const {
    std::vector<GameObject*> shown;
    // Children keep the order in which they were added, so the oldest notice comes first. The
    // filter drops the inactive template and notices already marked for removal.
    for (GameObject* child : noticeParent->children())
      if (child->active() && !child->removed()) shown.push_back(child);
    return shown;
  }

  Economy* economy = nullptr;
  UIManager* ui = nullptr;
  Camera* mapCamera = nullptr;
  Camera* otherCamera = nullptr;
  CanvasGroup* economyGroup = nullptr;
  CanvasGroup* hiddenGroup = nullptr;
  CanvasGroup* noticeGroup = nullptr;
  GameObject* noticeParent = nullptr;
};

TEST_F(UIManagerTest, StartShowsTheMapWithOurPanelAndTheLeader) {
  EXPECT_EQ(UIManager::main, ui);
  // SetUp never assigns this field; the screen has found the economy by itself.
  EXPECT_EQ(ui->economy.get(), economy);
  EXPECT_TRUE(mapCamera->gameObject()->active());
  EXPECT_FALSE(otherCamera->gameObject()->active());
  EXPECT_TRUE(ui->ourPanel->active());
  EXPECT_FALSE(ui->enemyPanel->active());
  EXPECT_EQ(ui->mainCanvasGroup->alpha, 1);
  EXPECT_EQ(economyGroup->alpha, 0);
  EXPECT_EQ(ui->leaderImage->sprite.name, "leaders/leader_2");
  EXPECT_EQ(ui->leaderName->text, "Mira Sol");
  EXPECT_EQ(ui->partyText->text, "Harbour League");
  EXPECT_EQ(ui->CurrentId(), Territories::A);
}

TEST_F(UIManagerTest, NoticesStackNewestFirstAndLeaveAfterTheirLifetime) {
  ui->ShowNotice("first");
  ui->ShowNotice("second");
  // Logged in the order shown, and taken here so that the entries do not linger for a later
  // reading.
  EXPECT_EQ(NoticeLog::TakeNew(), (std::vector<std::string>{"first", "second"}));
  Frame();
  std::vector<GameObject*> notices = Notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0]->GetComponent<Label>()->text, "first");
  EXPECT_EQ(notices[1]->GetComponent<Label>()->text, "second");
  // The newest on top, the older one below it, neither covering the other.
  EXPECT_EQ(notices[1]->rect().offset.y, 0);
  EXPECT_GE(notices[0]->rect().offset.y, 80);
  // At 64 frames a second, 70 frames make about 1.09 seconds.
  Frame(70);  // a little over the one second
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(ui->noticeTemplate->removed());  // the template stays for the next notice
}

// Only the latest few show; the same words again are not stacked twice, and
// a notice lasts its real seconds however the game's clock runs.
TEST_F(UIManagerTest, NoticesAreFewUniqueAndTimedInRealSeconds) {
  for (const char* text : {"one", "two", "three"}) ui->ShowNotice(text);
  Frame();
  std::vector<GameObject*> notices = Notices();
  // The limit is below three, so the oldest, "one", has given way and "three" is last.
  ASSERT_EQ(notices.size(), static_cast<size_t>(tl::Notices::kMostShown));
  EXPECT_EQ(notices.back()->GetComponent<Label>()->text, "three");

  // 48 of 64 frames leave both notices alive, close to the end of their second.
  Frame(48);              // three quarters of a second
  ui->ShowNotice("two");  // said again: it starts over instead of showing twice
  Frame();
  ASSERT_EQ(Notices().size(), 2u);
  Time::SetTimeScale(0);  // paused
  // By now "three" has been up for about 98 frames, or 1.53 seconds, and is gone. The repeated
  // "two" has had about 49, or 0.77 seconds, just past the start of its fade. On the paused game
  // clock neither would have aged.
  Frame(48);
  std::vector<GameObject*> left = Notices();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->GetComponent<Label>()->text, "two");
  EXPECT_LT(left[0]->GetComponent<Label>()->color.a, 1);  // fading towards its end
  // Put back because the scale is static and would otherwise stay at zero after this point.
  Time::SetTimeScale(1);

  tl::Notices::Clear();
  Frame();
  EXPECT_TRUE(Notices().empty());
}

TEST_F(UIManagerTest, NoticesOfOtherComponentsAppearOnTheBoardTheScreenLends) {
  // Empties what the setup may have logged, so the exact comparison below sees one message only.
  Log::TakeNew();
  tl::Notices::ShowText("from anywhere");
  EXPECT_EQ(NoticeLog::TakeNew(), (std::vector<std::string>{"from anywhere"}));
  Frame();
  ASSERT_EQ(Notices().size(), 1u);

  // The template is read at each notice, so the console can take it away.
  ui->noticeTemplate = nullptr;
  tl::Notices::ShowText("no template");
  // A notice that could not be shown is not recorded as one; it leaves an error in the general log
  // instead.
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  EXPECT_EQ(Log::TakeNew(),
            (std::vector<std::string>{"error: Notices: no notice template to show \"no template\""}));

  // Once the screen is gone nothing is shown and nothing is logged.
  engine.scene().Remove(ui->gameObject());
  // Gives the scene a frame to carry out the removal before the next notice is asked for.
  Frame();
  tl::Notices::Show("no_gold_error");
  EXPECT_TRUE(NoticeLog::TakeNew().empty());
  // A missing screen is silent, unlike a missing template on a live screen, which logs an error.
  EXPECT_TRUE(Log::TakeNew().empty());
}

TEST_F(UIManagerTest, BuildingCompletedPanelShowsThePictureOfItsIndex) {
  struct Row {
    int index;
    const char* picture;
  };
  // Index 4 has to stay last: the loop after this one expects its picture and text to be still in
  // place.
  for (Row row : {Row{0, "units/tank"}, Row{3, "units/atomic"}, Row{4, "units/punishment"}}) {
    // Closed before each call, so an active panel afterwards is the work of that call and not of
    // the row before.
    ui->buildingCompletedPanel->SetActive(false);
    ui->OpenBuildingCompletedPanel(row.index, "done " + std::to_string(row.index));
    EXPECT_TRUE(ui->buildingCompletedPanel->active());
    EXPECT_EQ(ui->buildCompletedImage->sprite.name, row.picture);
    EXPECT_EQ(ui->buildCompletedText->text, "done " + std::to_string(row.index));
  }
  // Outside 0..4 the panel opens as it was.
  for (int index : {7, -1, 5}) {
    ui->buildingCompletedPanel->SetActive(false);
    ui->OpenBuildingCompletedPanel(index, "ignored");
    EXPECT_TRUE(ui->buildingCompletedPanel->active());
    // An index out of range still opens the panel but writes neither picture nor text, so both
    // remain from index 4. The tries cover just below 0, just above 4 and further out.
    EXPECT_EQ(ui->buildCompletedImage->sprite.name, "units/punishment");
    EXPECT_EQ(ui->buildCompletedText->text, "done 4");
  }
}

TEST_F(UIManagerTest, EndGamePanelShowsItsText) {
  // The panel was built inactive, so this call alone has to activate it and fill in the text.
  ui->OpenEndGamePanel("The people have left");
  EXPECT_TRUE(ui->endGamePanel->active());
  EXPECT_EQ(ui->endGameInfo->text, "The people have left");
}

TEST_F(UIManagerTest, InteractableFalseNeedsFiveHundredGold) {
  Button* button = Add<Button>(MakeWidget("EngineerButton"));
  // The button was added after SetUp had brought the scene alive, so it needs a pass of its own.
  BringAlive();
  // The limit itself counts: at exactly 500 the button is switched off, at 499.9 it is left as it
  // was.
  const std::pair<float, bool> cases[] = {{499.9f, true}, {500, false}, {800, false}};
  for (auto [gold, stillInteractable] : cases) {
    // Switched on again for each row, since the call only ever turns it off in these cases and an
    // earlier row would decide the later ones.
    button->interactable = true;
    economy->SetGold(gold);
    ui->InteractableFalse(button);
    EXPECT_EQ(button->interactable, stillInteractable) << gold;
  }
}

TEST_F(UIManagerTest, WhichCanvasLeavesTheNoticeAreaAndHiddenGroupsAlone) {
  // Neither 0 nor 1, so showing the group and hiding it would both be noticed; the same goes for
  // the 0.6 below.
  noticeGroup->alpha = 0.8f;
  hiddenGroup->alpha = 0.6f;
  ui->WhichCanvas(economyGroup);
  EXPECT_EQ(economyGroup->alpha, 1);
  EXPECT_TRUE(economyGroup->blocksRaycasts);
  EXPECT_TRUE(economyGroup->interactable);
  // Choosing one group hides the other active one in all three respects: alpha, raycasts and
  // interaction.
  EXPECT_EQ(ui->mainCanvasGroup->alpha, 0);
  EXPECT_FALSE(ui->mainCanvasGroup->blocksRaycasts);
  EXPECT_FALSE(ui->mainCanvasGroup->interactable);
  EXPECT_EQ(noticeGroup->alpha, 0.8f);
  EXPECT_TRUE(noticeGroup->blocksRaycasts);
  EXPECT_EQ(hiddenGroup->alpha, 0.6f);
  EXPECT_TRUE(hiddenGroup->interactable);
}

TEST_F(UIManagerTest, OtherTabHidesTheMapUntilMainTabBringsItBack) {
  ui->OtherTabPressed(otherCamera);
  // The tab state and both cameras change within the call; the canvas follows only when a frame
  // reads the state.
  EXPECT_EQ(ui->groups, CGroups::OtherTabs);
  EXPECT_TRUE(otherCamera->gameObject()->active());
  EXPECT_FALSE(mapCamera->gameObject()->active());
  EXPECT_TRUE(ui->mainCanvas->active());  // hidden by the next frame
  Frame();
  EXPECT_FALSE(ui->mainCanvas->active());

  // A territory tap while another tab is open picks a panel but leaves the map hidden.
  ui->groups = CGroups::EnemyTerritoryPressed;
  Frame();
  EXPECT_FALSE(ui->mainCanvas->active());
  // The panel reads active although its parent canvas is not, so active() reports the object's own
  // flag here and not whether it can be seen.
  EXPECT_TRUE(ui->enemyPanel->active());
  EXPECT_FALSE(ui->ourPanel->active());

  ui->MainTab();
  Frame();
  EXPECT_TRUE(ui->mainCanvas->active());
  // MainTab also replaces the enemy choice made above, so the map returns with our panel and not
  // with the one last picked.
  EXPECT_EQ(ui->groups, CGroups::OurTerritoryPressed);
  EXPECT_TRUE(mapCamera->gameObject()->active());
  EXPECT_FALSE(otherCamera->gameObject()->active());
  EXPECT_TRUE(ui->ourPanel->active());
}

TEST_F(UIManagerTest, MissingArgumentsAreRefusedAndChangeNothing) {
  EXPECT_THROW(ui->OtherTabPressed(nullptr), std::invalid_argument);
  EXPECT_THROW(ui->WhichCanvas(nullptr), std::invalid_argument);
  EXPECT_THROW(ui->OpenThis(nullptr), std::invalid_argument);
  EXPECT_THROW(ui->CloseThis(nullptr), std::invalid_argument);
  EXPECT_THROW(ui->InteractableFalse(nullptr), std::invalid_argument);
  // State, camera and canvas are as the start left them, so the refusal comes before anything is
  // touched.
  EXPECT_EQ(ui->groups, CGroups::OurTerritoryPressed);
  EXPECT_TRUE(mapCamera->gameObject()->active());
  EXPECT_EQ(ui->mainCanvasGroup->alpha, 1);
}

TEST_F(UIManagerTest, HeadUpDisplayShowsPopulationAndStability) {
  // A society manager on a hidden object: registered, but its own frames do not run.
  Stability* stability = Add<Stability>(Make("SocietyManager", nullptr, false));
  BringAlive();
  ASSERT_EQ(Stability::main, stability);
  // A frame without time refreshes the labels while nothing that depends on elapsed time can move
  // the figures.
  Frame(1, 0);
  EXPECT_EQ(ui->populationText->text, "Population: 10000");
  // The percentage is rounded and not cut: 57.5 reads as 58%, while 56.4 goes down to 56%. The two
  // ends, 0 and 100, are shown as they are.
  const std::pair<float, const char*> cases[] = {{57.5f, "58%"}, {56.4f, "56%"}, {0, "0%"}, {100, "100%"}};
  for (auto [percentage, shown] : cases) {
    // Written straight into the field; since the manager's own frames do not run, nothing
    // recalculates it before the label is read.
    stability->stabilityPercentage = percentage;
    Frame(1, 0);
    EXPECT_EQ(ui->stabilityText->text, shown) << percentage;
  }
}

}  // namespace
}  // namespace tl::test
