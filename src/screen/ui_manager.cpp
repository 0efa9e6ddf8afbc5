/*
 * Switches the game's panels, tabs, canvases and cameras, and passes other requests on to the
 * helpers that fill each panel. Created sets the helpers listening, Start puts the scene on the
 * main tab, and Update then works every frame. The field groups holds the choice between our land,
 * enemy land and the other tabs: MainTab and OtherTabPressed set it, and ApplyGroups turns it into
 * active or inactive panels on the next Update. Which rival is meant comes from Territory's
 * selection, which the trade and border operations read anew on each call.
 */
#include "screen/ui_manager.h"

#include <stdexcept>

#include "economy/economy.h"
#include "events/active_event.h"
#include "events/game_event.h"
#include "military/military.h"
#include "military/territory.h"
#include "military/trade.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/notices.h"
#include "services/screen_text.h"

namespace tl {

// The strings are the names the members are registered under, and some differ from the member:
// "debugText" is noticeTemplate, "panel" is tradePanel and the operation "Error" is ShowNotice.
// Renaming a member needs no change to its string, while whatever looks a member up by name
// depends on the string.
void UIManager::Describe(TypeBuilder<UIManager>& t) {
  t.Singleton("main", &UIManager::main)
      .Field("groups", &UIManager::groups)
      .Field("rivalPanelFilled", &UIManager::rivalPanelFilled)
      .Field("mainCamera", &UIManager::mainCamera)
      .Field("mainCanvas", &UIManager::mainCanvas)
      .Field("ourPanel", &UIManager::ourPanel)
      .Field("enemyPanel", &UIManager::enemyPanel)
      .Field("mainCanvasGroup", &UIManager::mainCanvasGroup)
      .Field("debugText", &UIManager::noticeTemplate)
      .Field("debugTParent", &UIManager::noticeParent)
      .Field("goldText", &UIManager::goldText)
      .Field("populationText", &UIManager::populationText)
      .Field("stabilityText", &UIManager::stabilityText)
      .Field("powerPercentageText", &UIManager::powerPercentageText)
      .Field("tankSprite", &UIManager::tankSprite)
      .Field("shipSprite", &UIManager::shipSprite)
      .Field("planeSprite", &UIManager::planeSprite)
      .Field("atomicSprite", &UIManager::atomicSprite)
      .Field("punishmentSprite", &UIManager::punishmentSprite)
      .Field("tankCostText", &UIManager::tankCostText)
      .Field("shipCostText", &UIManager::shipCostText)
      .Field("planeCostText", &UIManager::planeCostText)
      .Field("atomicCostText", &UIManager::atomicCostText)
      .Field("buildCompletedImage", &UIManager::buildCompletedImage)
      .Field("buildCompletedText", &UIManager::buildCompletedText)
      .Field("buildingCompletedPanel", &UIManager::buildingCompletedPanel)
      .Field("leaderImage", &UIManager::leaderImage)
      .Field("leaderName", &UIManager::leaderName)
      .Field("partyText", &UIManager::partyText)
      .Field("territoryImage", &UIManager::territoryImage)
      .Field("territoryName", &UIManager::territoryName)
      .Field("territoryPop", &UIManager::territoryPop)
      .Field("territoryPow", &UIManager::territoryPow)
      .Field("territorySoldier", &UIManager::territorySoldier)
      .Field("territoryTank", &UIManager::territoryTank)
      .Field("territoryShip", &UIManager::territoryShip)
      .Field("territoryPlane", &UIManager::territoryPlane)
      .Field("panel", &UIManager::tradePanel)
      .Field("countryImage", &UIManager::countryImage)
      .Field("countryName", &UIManager::countryName)
      .Field("tradeInfo", &UIManager::tradeInfo)
      .Field("tradeBuyButton", &UIManager::tradeBuyButton)
      .Field("battlePanel", &UIManager::battlePanel)
      .Field("warInfoPanel", &UIManager::warInfoPanel)
      .Field("enemyCountryName", &UIManager::enemyCountryName)
      .Field("enemyPower", &UIManager::enemyPower)
      .Field("enemySoldier", &UIManager::enemySoldier)
      .Field("enemyTank", &UIManager::enemyTank)
      .Field("enemyShip", &UIManager::enemyShip)
      .Field("enemyPlane", &UIManager::enemyPlane)
      .Field("enemyNuke", &UIManager::enemyNuke)
      .Field("ourPower", &UIManager::ourPower)
      .Field("ourSoldier", &UIManager::ourSoldier)
      .Field("ourTank", &UIManager::ourTank)
      .Field("ourShip", &UIManager::ourShip)
      .Field("ourPlane", &UIManager::ourPlane)
      .Field("ourNuke", &UIManager::ourNuke)
      .Field("combatTimer", &UIManager::combatTimer)
      .Field("eventsPanel", &UIManager::eventsPanel)
      .Field("eventImage", &UIManager::eventImage)
      .Field("eventInfo", &UIManager::eventInfo)
      .Field("negativeText", &UIManager::negativeText)
      .Field("positiveText", &UIManager::positiveText)
      .Field("negativeButtonText", &UIManager::negativeButtonText)
      .Field("positiveButtonText", &UIManager::positiveButtonText)
      .Field("aiPanel", &UIManager::aiPanel)
      .Field("aiFlag", &UIManager::aiFlag)
      .Field("aiName", &UIManager::aiName)
      .Field("aiInfo", &UIManager::aiInfo)
      .Field("flag1", &UIManager::flag1)
      .Field("flag2", &UIManager::flag2)
      .Field("flag3", &UIManager::flag3)
      .Field("endGamePanel", &UIManager::endGamePanel)
      .Field("endGameInfo", &UIManager::endGameInfo)
      .Field("endGameTitle", &UIManager::endGameTitle)
      .Property("CurrentId", &UIManager::CurrentId, &UIManager::SetCurrentId)
      .Field("military", &UIManager::military)
      .Field("economy", &UIManager::economy)
      .Operation("Error", &UIManager::ShowNotice)
      .Operation("OpenBuildingCompletedPanel", &UIManager::OpenBuildingCompletedPanel)
      .Operation("OpenEndGamePanel", &UIManager::OpenEndGamePanel)
      .Operation("MainTab", &UIManager::MainTab)
      .Operation("OtherTabPressed", &UIManager::OtherTabPressed)
      .Operation("WhichCanvas", &UIManager::WhichCanvas)
      .Operation("OpenThis", &UIManager::OpenThis)
      .Operation("CloseThis", &UIManager::CloseThis)
      .Operation("InteractableFalse", &UIManager::InteractableFalse)
      .Operation("InitializeWarInfo", &UIManager::InitializeWarInfo)
      .Operation("OpenAICountryInfoPanel", &UIManager::OpenAICountryInfoPanel)
      .Operation("OpenThisIfIHaveBorder", &UIManager::OpenThisIfIHaveBorder)
      .Operation("TradePanelOpened", &UIManager::TradePanelOpened)
      .Operation("TradeApplied", &UIManager::TradeApplied);
}

namespace {

// The name of the notice area, whose canvas group tab switching leaves alone.
constexpr const char* kNoticeAreaName = "Debug Text";

}  // namespace

void UIManager::Created() {
  SingleInstance::Created();
  // The board is lent the addresses of two fields of this object, not their present values, so
  // Removed has to take it back before those fields are gone.
  Notices::LendBoard(this, &noticeTemplate, &noticeParent);
  // From creation, not start: a screen that starts hidden still hears the game.
  rivals_.Listen();
  war_.Listen();
  trade_.Listen();
  events_.Listen();
  completed_.Listen();
  endGame_.Listen();
}

void UIManager::Removed() {
  SingleInstance::Removed();
  Notices::ReturnBoard(this);
}

void UIManager::Start() {
  ReachMains(economy, military);
  groups = CGroups::OurTerritoryPressed;
  MainTab();
  if (mainCanvasGroup) WhichCanvas(mainCanvasGroup.get());
  // A copy run on the side takes the record's values from its moment, after this.
  if (!scene().engine().isSideCopy()) hud_.ShowLeader();
  panelsFilled_ = false;
}

void UIManager::FillPanelsOnce() {
  if (panelsFilled_) return;
  // Set before any filling, so the attempt is made once per Start even if no panel had anything to
  // show.
  panelsFilled_ = true;
  // A game taken up from a file starts from the scene's empty panels: the
  // first frame fills the ones its state names (whether they show is the
  // saved game's), once the saved values are all in. A panel that already
  // says something keeps it: a copy of the game brings its words along.
  const GameEvent* event = ActiveEvent::activeGameEvent->get();
  if (event && eventInfo && eventInfo->text.empty()) {
    // The panel's state is noted before Show and put back after it, so only the contents change: a
    // panel that was closed while its event is still active stays closed.
    const bool shown = eventsPanel && eventsPanel->active();
    events_.Show(*event);
    if (eventsPanel) eventsPanel->SetActive(shown);
  }
  if (rivalPanelFilled && territoryName && territoryName->text.empty()) rivals_.ShowSelected();
}

void UIManager::Update() {
  // An end panel on screen is an ended game, also one taken up again from a save.
  if (endGamePanel && endGamePanel->active()) Time::StandStill();
  // This step and ApplyGroups stand before the side-copy return, so a side copy keeps its panels
  // in the right state too and goes without the refreshes only.
  FillPanelsOnce();
  ApplyGroups();
  // Nobody sees a copy of the game run on the side: its labels can wait.
  if (scene().engine().isSideCopy()) return;
  hud_.Refresh();
  war_.Refresh();
  // The rival's figures follow the game while its panel is open, so they
  // show the same moment as the war panel beside them.
  if (rivalPanelFilled && enemyPanel && enemyPanel->activeInHierarchy()) rivals_.ShowSelected();
}

// Runs every frame, so while one of the two land groups is set, a land panel switched on or off
// elsewhere is set back on the next Update. To change which of them shows, change groups instead.
void UIManager::ApplyGroups() {
  switch (groups) {
    case CGroups::OurTerritoryPressed:
      if (ourPanel) ourPanel->SetActive(true);
      if (enemyPanel) enemyPanel->SetActive(false);
      break;
    case CGroups::EnemyTerritoryPressed:
      if (ourPanel) ourPanel->SetActive(false);
      if (enemyPanel) enemyPanel->SetActive(true);
      break;
    case CGroups::OtherTabs:
      // Only MainTab brings the map interface back.
      if (mainCanvas) mainCanvas->SetActive(false);
      break;
  }
}

void UIManager::ShowNotice(const OptText& text) {
  Notices::ShowText(text);
}

void UIManager::OpenBuildingCompletedPanel(int32_t index, const std::string& text) {
  // The cast is made only for 0 up to Punishment. For any other index, -1 for instance,
  // OpenUnchanged is called and the text is not passed on. A picture added to the enum after
  // Punishment is refused until this bound is moved.
  if (index < 0 || index > static_cast<int32_t>(CompletedPicture::Punishment))
    return completed_.OpenUnchanged();
  completed_.Open(static_cast<CompletedPicture>(index), text);
}

void UIManager::OpenEndGamePanel(const std::string& text) {
  endGame_.Open(text);
}

// Every camera found is switched off first and the wanted one on last, because it may be among
// those found; the other order would turn it off again. A null camera leaves all the found ones
// off, which happens from MainTab when mainCamera is unset.
void UIManager::LiveCameraOnly(Camera* camera) {
  for (Camera* live : scene().FindAll<Camera>()) live->gameObject()->SetActive(false);
  if (camera) camera->gameObject()->SetActive(true);
}

void UIManager::MainTab() {
  if (mainCanvas) mainCanvas->SetActive(true);
  // Needed along with the canvas: if groups stayed at OtherTabs, the next ApplyGroups would switch
  // mainCanvas off again.
  groups = CGroups::OurTerritoryPressed;
  LiveCameraOnly(mainCamera.get());
}

// Leaves mainCanvas to ApplyGroups, which switches it off on the next Update. The null test comes
// first, so a call without a camera changes neither groups nor the live camera.
void UIManager::OtherTabPressed(Camera* camera) {
  if (!camera) throw std::invalid_argument("OtherTabPressed: no camera given");
  groups = CGroups::OtherTabs;
  LiveCameraOnly(camera);
}

// Shows one canvas group and hides the others through their group settings, leaving their objects
// active. Alpha alone would not do: an invisible group that still blocks raycasts would go on
// catching taps meant for the visible one.
void UIManager::WhichCanvas(CanvasGroup* canvasGroup) {
  if (!canvasGroup) throw std::invalid_argument("WhichCanvas: no canvas group given");
  for (CanvasGroup* group : scene().FindAll<CanvasGroup>()) {
    if (group->gameObject()->name == kNoticeAreaName) continue;
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  // Comes after the loop, since the loop may have cleared this group with the rest.
  canvasGroup->alpha = 1;
  canvasGroup->blocksRaycasts = true;
  canvasGroup->interactable = true;
}

void UIManager::OpenThis(GameObject* target) {
  if (!target) throw std::invalid_argument("OpenThis: no panel given");
  target->SetActive(true);
}

void UIManager::CloseThis(GameObject* target) {
  if (!target) throw std::invalid_argument("CloseThis: no panel given");
  target->SetActive(false);
}

void UIManager::InteractableFalse(Button* button) {
  if (!button) throw std::invalid_argument("InteractableFalse: no button given");
  if (!Economy::main) return;
  if (Economy::main->Gold() >= 500) button->interactable = false;
}

// The selection is kept by Territory. This getter and SetCurrentId only expose it as the property
// CurrentId, so there is no second copy here to keep in step.
Territories UIManager::CurrentId() const {
  return Territory::Selected();
}

void UIManager::SetCurrentId(Territories id) {
  Territory::Select(id);
}

// Null when no territory found carries the selected identifier, so callers test the result. A
// change of selection needs no reset of the cache: the identifier comparison fails and the scene
// is searched again.
Territory* UIManager::SelectedTerritory() const {
  // The war panel asks every frame; each territory has its own identifier, so
  // the one found stays the answer while it is shown and keeps that identifier.
  if (Territory* known = selected_.get();
      known && known->territoryID == Territory::Selected() && known->gameObject()->activeInHierarchy())
    return known;
  selected_ = nullptr;
  for (Territory* territory : scene().FindAll<Territory>())
    if (territory->territoryID == Territory::Selected()) return (selected_ = territory).get();
  return nullptr;
}

void UIManager::InitializeWarInfo() {
  war_.ShowSides();
}

void UIManager::OpenAICountryInfoPanel(int32_t index) {
  rivals_.OpenCountry(index);
}

void UIManager::OpenThisIfIHaveBorder(GameObject* panel) {
  if (!panel) throw std::invalid_argument("OpenThisIfIHaveBorder: no panel given");
  // The object is looked up by the enum's name for the selection, not by territoryID as in
  // SelectedTerritory, so a map object has to be named exactly like its enum entry, or the call
  // ends in the error below.
  const std::string name = EnumInfoOf(Territory::Selected()).NameOf(static_cast<int>(Territory::Selected()));
  const GameObject* object = scene().Find(name);
  const Territory* territory = object ? object->GetComponent<Territory>() : nullptr;
  if (!territory) {
    Log::Error("UIManager: no territory object named \"" + name + "\"");
    return;
  }
  if (territory->iHaveBorderline)
    panel->SetActive(true);
  else
    Notices::Show("no_borders_error");
}

void UIManager::TradePanelOpened() {
  if (Territory* rival = SelectedTerritory())
    if (Trade* trade = rival->gameObject()->GetComponent<Trade>()) trade->InitializeTradePanel();
}

// Finds the rival again instead of remembering it from TradePanelOpened, so the trade applied
// belongs to whichever territory is selected at the moment of this call.
void UIManager::TradeApplied() {
  if (Territory* rival = SelectedTerritory())
    if (Trade* trade = rival->gameObject()->GetComponent<Trade>()) trade->ApplyTrade();
}

}  // namespace tl
