#include "screen/ui_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "economy/economy.h"
#include "economy/population.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "military/territory.h"
#include "military/trade.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "services/game_manager.h"
#include "services/language/attributes.h"
#include "services/notices.h"
#include "services/screen_text.h"
#include "society/stability.h"

namespace tl {

void UIManager::Describe(TypeBuilder<UIManager>& t) {
  t.Singleton("main", &UIManager::main)
      .Field("groups", &UIManager::groups)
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
      .Field("panel", &UIManager::panel)
      .Field("countryImage", &UIManager::countryImage)
      .Field("countryName", &UIManager::countryName)
      .Field("tradeInfo", &UIManager::tradeInfo)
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

// A duration as minutes and seconds, "01:30", after rounding to the nearest
// millisecond; the minutes wrap at the hour as a clock's would.
std::string FormatCountdown(float seconds) {
  const long long milliseconds = std::llround(static_cast<double>(seconds) * 1000);
  const long long whole = std::llabs(milliseconds) / 1000;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld", milliseconds < 0 ? "-" : "", whole / 60 % 60,
                whole % 60);
  return buffer;
}

}  // namespace

void UIManager::Created() {
  main = this;
  Notices::LendBoard(this, &noticeTemplate, &noticeParent);
}

void UIManager::Removed() {
  if (main == this) main = nullptr;
  Notices::ReturnBoard(this);
}

void UIManager::Start() {
  economy = Economy::main;
  military = Military::main;
  groups = CGroups::OurTerritoryPressed;
  MainTab();
  if (mainCanvasGroup) WhichCanvas(mainCanvasGroup.get());
  if (GameManager* record = GameManager::instance) {
    if (leaderImage) leaderImage->sprite = record->leaderSprite;
    SetText(leaderName, record->leaderName);
    SetText(partyText, record->partyName);
  }
}

void UIManager::Update() {
  if (military) {
    SetText(tankCostText, FormatInt(military->tankCost) + "G");
    SetText(shipCostText, FormatInt(military->shipCost) + "G");
    SetText(planeCostText, FormatInt(military->planeCost) + "G");
    SetText(atomicCostText, FormatInt(military->atomCost) + "G");
  }
  ApplyGroups();
  if (Population::main)
    SetText(populationText,
            TextOf(Attributes::GetPopulationText()) + FormatF0(Population::main->TotalPopulation()));
  if (Stability::main) SetText(stabilityText, FormatF0(Stability::main->stabilityPercentage) + "%");
  if (military) SetText(powerPercentageText, FormatF0(military->power));
  ShowCombatCountdown();
  InitializeWarInfo();
}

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
  if (buildingCompletedPanel) buildingCompletedPanel->SetActive(true);
  const Sprite* pictures[] = {&tankSprite, &shipSprite, &planeSprite, &atomicSprite, &punishmentSprite};
  if (index < 0 || index > 4) return;  // shown as it was
  if (buildCompletedImage) buildCompletedImage->sprite = *pictures[index];
  SetText(buildCompletedText, text);
}

void UIManager::OpenEndGamePanel(const std::string& text) {
  if (endGamePanel) endGamePanel->SetActive(true);
  SetText(endGameInfo, text);
}

void UIManager::LiveCameraOnly(Camera* camera) {
  for (Camera* live : scene().FindAll<Camera>()) live->gameObject()->SetActive(false);
  if (camera) camera->gameObject()->SetActive(true);
}

void UIManager::MainTab() {
  if (mainCanvas) mainCanvas->SetActive(true);
  groups = CGroups::OurTerritoryPressed;
  LiveCameraOnly(mainCamera.get());
}

void UIManager::OtherTabPressed(Camera* camera) {
  if (!camera) throw std::invalid_argument("OtherTabPressed: no camera given");
  groups = CGroups::OtherTabs;
  LiveCameraOnly(camera);
}

void UIManager::WhichCanvas(CanvasGroup* canvasGroup) {
  if (!canvasGroup) throw std::invalid_argument("WhichCanvas: no canvas group given");
  for (CanvasGroup* group : scene().FindAll<CanvasGroup>()) {
    if (group->gameObject()->name == kNoticeAreaName) continue;
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
  }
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

void UIManager::ShowCombatCountdown() {
  const CombatManager* war = CombatManager::main;
  SetText(combatTimer, war && war->armyGoingToTarget ? FormatCountdown(war->combatTime) : "");
}

Territory* UIManager::SelectedTerritory() const {
  // The war panel asks every frame; each territory has its own identifier, so
  // the one found stays the answer while it is shown and keeps that identifier.
  if (Territory* known = selected_.get();
      known && known->territoryID == currentId_ && known->gameObject()->activeInHierarchy())
    return known;
  selected_ = nullptr;
  for (Territory* territory : scene().FindAll<Territory>())
    if (territory->territoryID == currentId_) return (selected_ = territory).get();
  return nullptr;
}

void UIManager::InitializeWarInfo() {
  if (const Territory* rival = SelectedTerritory()) {
    SetText(enemyCountryName, rival->enemyTerritoryName);
    SetText(enemyPower, FormatF0(rival->enemyPower));
    SetText(enemySoldier, FormatF0(rival->enemySoldierCount));
    SetText(enemyTank, FormatInt(rival->enemyTankCount));
    SetText(enemyShip, FormatInt(rival->enemyShipCount));
    SetText(enemyPlane, FormatInt(rival->enemyAirplaneCount));
    SetText(enemyNuke, "0");  // rivals have no atomic weapons
  }
  if (const Military* army = Military::main) {
    SetText(ourPower, FormatF0(army->power));
    SetText(ourSoldier, FormatF0(army->soldierCount));
    SetText(ourTank, FormatInt(army->tankCount));
    SetText(ourShip, FormatInt(army->shipCount));
    SetText(ourPlane, FormatInt(army->planeCount));
    SetText(ourNuke, FormatInt(army->atomicCount));
  }
}

void UIManager::OpenAICountryInfoPanel(int32_t index) {
  if (aiPanel) aiPanel->SetActive(true);
  const Sprite* flag = &flag2;
  std::string country = "holy";
  if (index == 1) {
    flag = &flag1;
    country = "quillan";
  } else if (index == 2) {
    flag = &flag3;
    country = "rias";
  }
  if (aiFlag) aiFlag->sprite = *flag;
  SetText(aiName, Localized(country + "_name"));
  SetText(aiInfo, Localized(country + "_desc"));
}

void UIManager::OpenThisIfIHaveBorder(GameObject* panel) {
  if (!panel) throw std::invalid_argument("OpenThisIfIHaveBorder: no panel given");
  const std::string name = EnumInfoOf(currentId_).NameOf(static_cast<int>(currentId_));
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

void UIManager::TradeApplied() {
  if (Territory* rival = SelectedTerritory())
    if (Trade* trade = rival->gameObject()->GetComponent<Trade>()) trade->ApplyTrade();
}

}  // namespace tl
