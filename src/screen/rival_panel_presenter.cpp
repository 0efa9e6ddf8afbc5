/*
 * Taps on the map and on the countries beside it arrive through two events, and the answers are
 * written straight into the screen's widgets. A tapped territory either switches the screen to the
 * group for owned land or fills the rival panel and switches to the enemy group. ShowSelected
 * repeats the filling without changing the group.
 */
#include "screen/rival_panel_presenter.h"

#include <string>

#include "military/other_territory.h"
#include "military/territory.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "screen/ui_manager.h"
#include "services/language/attributes.h"
#include "services/screen_text.h"

namespace tl {

// The handlers keep a pointer to this presenter, so it has to exist whenever a tap is announced.
void RivalPanelPresenter::Listen() {
  Territory::tapped.Listen(screen_, [this](Territory& territory) { TerritoryTapped(territory); });
  OtherTerritory::tapped.Listen(screen_,
                                [this](const OtherTerritory& country) { OpenCountry(country.index); });
}

void RivalPanelPresenter::TerritoryTapped(const Territory& territory) {
  if (territory.isOwned) {
    screen_.groups = CGroups::OurTerritoryPressed;
    return;
  }
  // Filled before the group changes, so the panel does not open on the previous rival's figures.
  ShowTerritory(territory);
  screen_.groups = CGroups::EnemyTerritoryPressed;
}

void RivalPanelPresenter::ShowSelected() {
  // With nothing selected, or a region that is owned by now, the panel keeps what it last showed.
  if (const Territory* rival = screen_.SelectedTerritory(); rival && !rival->isOwned) ShowTerritory(*rival);
}

void RivalPanelPresenter::ShowTerritory(const Territory& rival) {
  UIManager& s = screen_;
  s.rivalPanelFilled = true;
  if (s.territoryImage) s.territoryImage->sprite = rival.enemyTerritoryImage;
  SetText(s.territoryName, rival.enemyTerritoryName);
  SetText(s.territoryPop, Attributes::GetPopulationText() + FormatF0(rival.enemyPopulation));
  SetText(s.territoryPow, Attributes::GetMilitaryPowerText() + FormatF0(rival.enemyPower));
  SetText(s.territorySoldier, Attributes::GetSoldierCountText() + FormatF0(rival.enemySoldierCount));
  SetText(s.territoryTank, Attributes::GetTankText() + FormatInt(rival.enemyTankCount));
  SetText(s.territoryShip, Attributes::GetShipText() + FormatInt(rival.enemyShipCount));
  SetText(s.territoryPlane, Attributes::GetPlaneText() + FormatInt(rival.enemyAirplaneCount));
}

void RivalPanelPresenter::OpenCountry(int32_t index) {
  UIManager& s = screen_;
  if (s.aiPanel) s.aiPanel->SetActive(true);
  // The flag numbers do not follow the index: 1 takes flag1, 2 takes flag3, and any other value
  // keeps flag2 and "holy".
  const Sprite* flag = &s.flag2;
  std::string country = "holy";
  if (index == 1) {
    flag = &s.flag1;
    country = "quillan";
  } else if (index == 2) {
    flag = &s.flag3;
    country = "rias";
  }
  if (s.aiFlag) s.aiFlag->sprite = *flag;
  // The name and description keys share the country's stem, as in "rias_name" and "rias_desc".
  SetText(s.aiName, Localized(country + "_name"));
  SetText(s.aiInfo, Localized(country + "_desc"));
}

}  // namespace tl
