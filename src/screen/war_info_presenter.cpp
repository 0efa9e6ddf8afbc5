/*
 * Pulls the war figures from the game and writes them into labels that belong to the screen.
 * Refresh does the countdown first and then both sides, while ShowSides can also be run alone.
 * Listen ties the screen to the combat manager's broadcasts: an arrival hides two panels, a
 * conquest switches the canvas group. A missing combat manager, selection or army is tolerated,
 * and only the labels that depend on it are affected.
 */
#include "screen/war_info_presenter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "military/combat_manager.h"
#include "military/military.h"
#include "military/territory.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "screen/ui_manager.h"
#include "services/screen_text.h"

namespace tl {

namespace {

// A duration as minutes and seconds, "01:30", after rounding to the nearest
// millisecond; the minutes wrap at the hour as a clock's would.
std::string FormatCountdown(float seconds) {
  // Rounding comes before the split, so 59.9996 becomes 60000 ms and reads "01:00"; the division
  // then drops what is left, so 89.9 reads "01:29".
  const long long milliseconds = std::llround(static_cast<double>(seconds) * 1000);
  const long long whole = std::llabs(milliseconds) / 1000;
  char buffer[32];
  // The sign is taken from the milliseconds because whole seconds would lose it: -0.4 reads
  // "-00:00". 3725 seconds read "02:05", the hour being dropped.
  std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld", milliseconds < 0 ? "-" : "", whole / 60 % 60,
                whole % 60);
  return buffer;
}

void Hide(const Ref<GameObject>& panel) {
  if (panel) panel->SetActive(false);
}

}  // namespace

void WarInfoPresenter::Listen() {
  CombatManager::arrived.Listen(screen_, [this] {
    Hide(screen_.battlePanel);
    Hide(screen_.warInfoPanel);
  });
  CombatManager::conquered.Listen(
      screen_, [this](const Territory&) { screen_.groups = CGroups::OurTerritoryPressed; });
}

void WarInfoPresenter::Refresh() {
  ShowCountdown();
  ShowSides();
}

void WarInfoPresenter::ShowCountdown() {
  const CombatManager* war = CombatManager::main;
  // Empty text clears the label, so the last countdown does not stay on screen once the march is
  // over.
  SetText(screen_.combatTimer, war && war->armyGoingToTarget ? FormatCountdown(war->combatTime) : "");
}

void WarInfoPresenter::ShowSides() {
  UIManager& s = screen_;
  const auto whole = [](ShownLabel<float>& shown, const Ref<Label>& label, float figure) {
    shown.Show(label, figure, [figure] { return FormatF0(figure); });
  };
  const auto count = [](ShownLabel<int32_t>& shown, const Ref<Label>& label, int32_t figure) {
    shown.Show(label, figure, [figure] { return FormatInt(figure); });
  };
  // With no rival selected, the enemy labels are left alone and keep what they last showed.
  if (const Territory* rival = s.SelectedTerritory()) {
    SetText(s.enemyCountryName, rival->enemyTerritoryName);
    whole(enemyPower_, s.enemyPower, rival->enemyPower);
    whole(enemySoldiers_, s.enemySoldier, rival->enemySoldierCount);
    count(enemyUnits_[0], s.enemyTank, rival->enemyTankCount);
    count(enemyUnits_[1], s.enemyShip, rival->enemyShipCount);
    count(enemyUnits_[2], s.enemyPlane, rival->enemyAirplaneCount);
    SetText(s.enemyNuke, "0");  // rivals have no atomic weapons
  }
  if (const Military* army = Military::main) {
    whole(ourPower_, s.ourPower, army->power);
    whole(ourSoldiers_, s.ourSoldier, army->soldierCount);
    count(ourUnits_[0], s.ourTank, army->tankCount);
    count(ourUnits_[1], s.ourShip, army->shipCount);
    count(ourUnits_[2], s.ourPlane, army->planeCount);
    count(ourUnits_[3], s.ourNuke, army->atomicCount);
  }
}

}  // namespace tl
