#pragma once
// The game screen: the scene's widgets for every panel, the map view's tabs
// and canvas groups, and the presenters that fill the panels from the game.
// The game never writes here; the presenters read it or hear its broadcasts.

#include <string>

#include "military/territories.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"
#include "screen/c_groups.h"
#include "screen/completed_presenter.h"
#include "screen/end_game_presenter.h"
#include "screen/event_presenter.h"
#include "screen/hud_presenter.h"
#include "screen/rival_panel_presenter.h"
#include "screen/trade_presenter.h"
#include "screen/war_info_presenter.h"

namespace tl {

class Button;
class Camera;
class CanvasGroup;
class Economy;
class Image;
class Label;
class Military;
class Territory;

class UIManager : public SingleInstance<UIManager> {
  TL_COMPONENT(UIManager)

 public:
  CGroups groups = CGroups::OurTerritoryPressed;
  /// The rival panel has been filled since the game began (a tap on a rival).
  bool rivalPanelFilled = false;
  Ref<Camera> mainCamera;
  Ref<GameObject> mainCanvas;  // the map view's interface
  Ref<GameObject> ourPanel;
  Ref<GameObject> enemyPanel;
  Ref<CanvasGroup> mainCanvasGroup;
  Ref<GameObject> noticeTemplate;  // a label, a DebugText and its animation, lent to Notices
  Ref<GameObject> noticeParent;    // where notice copies are placed
  Ref<Label> goldText;
  Ref<Label> populationText;
  Ref<Label> stabilityText;
  Ref<Label> powerPercentageText;
  Sprite tankSprite, shipSprite, planeSprite, atomicSprite, punishmentSprite;
  Ref<Label> tankCostText, shipCostText, planeCostText, atomicCostText;
  Ref<Image> buildCompletedImage;
  Ref<Label> buildCompletedText;
  Ref<GameObject> buildingCompletedPanel;
  Ref<Image> leaderImage;
  Ref<Label> leaderName;
  Ref<Label> partyText;
  // Details of the rival territory last tapped, as they were at the tap.
  Ref<Image> territoryImage;
  Ref<Label> territoryName, territoryPop, territoryPow, territorySoldier, territoryTank, territoryShip,
      territoryPlane;
  // Trade panel, filled and closed as offers come and go.
  Ref<GameObject> tradePanel;
  Ref<Image> countryImage;
  Ref<Label> countryName, tradeInfo;
  Ref<GameObject> tradeBuyButton;  // hidden while the rival is not selling
  Ref<GameObject> battlePanel, warInfoPanel;
  // War information panel.
  Ref<Label> enemyCountryName, enemyPower, enemySoldier, enemyTank, enemyShip, enemyPlane, enemyNuke;
  Ref<Label> ourPower, ourSoldier, ourTank, ourShip, ourPlane, ourNuke, combatTimer;
  // Event panel, filled and shown when a slot's event is opened.
  Ref<GameObject> eventsPanel;
  Ref<Image> eventImage;
  Ref<Label> eventInfo, negativeText, positiveText, negativeButtonText, positiveButtonText;
  // Rival country panel.
  Ref<GameObject> aiPanel;
  Ref<Image> aiFlag;
  Ref<Label> aiName, aiInfo;
  Sprite flag1, flag2, flag3;
  Ref<GameObject> endGamePanel;
  Ref<Label> endGameInfo;
  Ref<Label> endGameTitle;  // "Defeat" here; a victory retitles it
  Ref<Military> military;
  Ref<Economy> economy;

  /// The rival territory last tapped (the map's selection); A until the first tap.
  Territories CurrentId() const;
  void SetCurrentId(Territories id);
  /// The first territory on a shown object carrying the selected identifier, or null.
  Territory* SelectedTerritory() const;

  /// Shows `text` as a notice (bound by scenes as "Error"). No text shows an empty notice.
  void ShowNotice(const OptText& text);
  /// Shows the building-completed panel: 0 tank, 1 ship, 2 plane, 3 atomic, 4 punishment picture.
  void OpenBuildingCompletedPanel(int32_t index, const std::string& text);
  void OpenEndGamePanel(const std::string& text);

  /// Back to the map view.
  void MainTab();
  /// Switches to a tab drawn by `camera`; the map interface hides from the next frame.
  void OtherTabPressed(Camera* camera);
  /// Gives the screen to one canvas group and dims every other shown group except "Debug Text".
  void WhichCanvas(CanvasGroup* canvasGroup);
  void OpenThis(GameObject* target);
  void CloseThis(GameObject* target);
  /// Disables a purchase button once 500 gold or more is in the treasury.
  void InteractableFalse(Button* button);

  /// Refreshes the war information panel from the selected territory and our forces.
  void InitializeWarInfo();
  /// Shows the rival country panel: 1 and 2 are two of the countries, any other the third.
  void OpenAICountryInfoPanel(int32_t index);
  /// Shows `panel` only when the selected territory borders our land.
  void OpenThisIfIHaveBorder(GameObject* panel);
  /// Hand the trade panel to the selected territory's offer.
  void TradePanelOpened();
  void TradeApplied();

  void Created() override;
  void Removed() override;
  void Start() override;
  void Update() override;

 private:
  void ApplyGroups();
  void LiveCameraOnly(Camera* camera);
  mutable Ref<Territory> selected_;  // the last territory found for the selection

  /// Fills the panels a game's state names (an open event, the selected rival) at its first frame.
  void FillPanelsOnce();
  bool panelsFilled_ = false;

  HudPresenter hud_{*this};
  RivalPanelPresenter rivals_{*this};
  WarInfoPresenter war_{*this};
  TradePresenter trade_{*this};
  EventPresenter events_{*this};
  CompletedPresenter completed_{*this};
  EndGamePresenter endGame_{*this};
};

}  // namespace tl
