/*
 * Builds a small war and trade scene in memory and gives tests direct pointers to its parts. SetUp
 * makes the objects, a test adds rivals with AddTerritory, and Begin starts the components. Tests
 * then write plain numbers into the parts, act through the screen or the war component, and read
 * back counts, texts, notices and sounds. The random generator, the time scale, the static main
 * pointers and the texts file are shared beyond a single test, so SetUp and TearDown put most of
 * them into a known state.
 */
#pragma once
// A game scene cut down to what a war and a trade talk to: the treasury, the
// population, stability and the military on hidden objects (so their own
// frames move nothing), the game screen with the war, trade and rival panels,
// the war component with its marker and summary, the sound player and short,
// recognisable texts. Territories are added per test, hidden unless a test
// needs them found by a scene search.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/game_scene_fixture.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "military/territory.h"
#include "military/trade.h"
#include "runtime/files.h"
#include "runtime/random.h"
#include "runtime/trail.h"
#include "runtime/value_traits.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "screen/combat_screen.h"
#include "services/debug_text.h"
#include "services/language/language.h"

namespace tl::test {

class WarFixture : public GameSceneFixture {
 protected:
  // A derived SetUp calls this one first: the pointers are null until it has run, and tests select
  // a rival through ui.
  void SetUp() override {
    // Static pointers outlive a test, so they are emptied before new managers exist as well as in
    // TearDown.
    CombatManager::main = nullptr;
    Military::main = nullptr;
    // A fixed seed makes values drawn at start, such as a rival's unit price, the same on every
    // run.
    Random::Seed(11);
    // Written before any object is made, so nothing built below can pick up older texts.
    UseTexts();

    GameObject* managers = Make("Managers", nullptr, false);
    economy = Add<Economy>(managers);
    population = Add<Population>(managers);
    stability = Add<Stability>(Make("SocietyManager", nullptr, false));
    military = Add<Military>(Make("Military", nullptr, false));

    ui = Add<UIManager>(Make("UIManager", nullptr, false));
    ui->noticeTemplate = MakeWidget("Notice", nullptr, false);
    Add<Label>(ui->noticeTemplate.get());
    Add<DebugText>(ui->noticeTemplate.get());
    ui->battlePanel = MakeWidget("MarchPanel", nullptr, false);
    ui->combatTimer = AddLabel("MarchTimerText", ui->battlePanel.get());
    GameObject* warInfo = MakeWidget("WarInfoPanel", nullptr, false);
    ui->warInfoPanel = warInfo;
    // Each entry pairs a pointer to a UIManager member with a widget name. The element type is
    // deduced from the first entry alone, which is why only that one spells out std::pair; the
    // later braces convert to it, so every field listed here needs the same label type.
    for (auto [field, name] : {std::pair{&UIManager::enemyCountryName, "WarInfoEnemyName"},
                               {&UIManager::enemyPower, "WarInfoEnemyPower"},
                               {&UIManager::enemySoldier, "WarInfoEnemySoldier"},
                               {&UIManager::enemyTank, "WarInfoEnemyTank"},
                               {&UIManager::enemyShip, "WarInfoEnemyShip"},
                               {&UIManager::enemyPlane, "WarInfoEnemyPlane"},
                               {&UIManager::enemyNuke, "WarInfoEnemyNuke"},
                               {&UIManager::ourPower, "WarInfoOurPower"},
                               {&UIManager::ourSoldier, "WarInfoOurSoldier"},
                               {&UIManager::ourTank, "WarInfoOurTank"},
                               {&UIManager::ourShip, "WarInfoOurShip"},
                               {&UIManager::ourPlane, "WarInfoOurPlane"},
                               {&UIManager::ourNuke, "WarInfoOurNuke"}})
      ui->*field = AddLabel(name, warInfo);
    ui->tradePanel = MakeWidget("TradePanel", nullptr, false);
    ui->countryImage = Add<Image>(MakeWidget("TradeCountryImage", ui->tradePanel.get()));
    ui->countryName = AddLabel("TradeCountryName", ui->tradePanel.get());
    ui->tradeInfo = AddLabel("TradeInfoText", ui->tradePanel.get());
    ui->tradeBuyButton = MakeWidget("TradeConfirmButton", ui->tradePanel.get());
    ui->aiPanel = MakeWidget("AICountryPanel", nullptr, false);
    ui->aiFlag = Add<Image>(MakeWidget("AICountryFlag", ui->aiPanel.get()));
    ui->aiName = AddLabel("AICountryName", ui->aiPanel.get());
    ui->aiInfo = AddLabel("AICountryInfo", ui->aiPanel.get());
    ui->flag1 = {"ui/flag_1"};
    ui->flag2 = {"ui/flag_2"};
    ui->flag3 = {"ui/flag_3"};

    auto* sounds = Add<AudioManager>(Make("AudioManager"));
    for (const char* name : {"Coin", "BattleBegins", "BattleWon", "BattleLost", "Won"}) {
      Sound sound;
      sound.name = name;
      sound.clip = AudioClip{std::string("sounds/") + name};
      sounds->sounds.push_back(sound);
    }

    // Unlike the managers above, this object is not hidden: the war advances through its frames,
    // which tests step one second at a time.
    combat = Add<CombatManager>(Make("CombatManager"));
    combatScreen = Add<CombatScreen>(combat->gameObject());
    marker = Make("ArmyMarker", nullptr, false);
    marker->localPosition = kHome;
    trail = Add<Trail>(marker);
    combat->symbol = marker;
    combat->warInfoButton = MakeWidget("WarInfoButton", nullptr, false);
    combat->gameEndFade = MakeWidget("GameEndFade", nullptr, false);
    GameObject* summary = MakeWidget("BattleEndPanel", nullptr, false);
    combat->battleEndPanel = summary;
    combatScreen->winOrLossImage = Add<Image>(MakeWidget("WinOrLossImage", summary));
    combatScreen->winOrLossText = AddLabel("WinOrLossText", summary);
    combatScreen->whoDestroyed = AddLabel("WhoDestroyedText", summary);
    combatScreen->casualities = AddLabel("CasualitiesText", summary);
    combatScreen->winSprite = {"ui/victory"};
    combatScreen->loseSprite = {"ui/defeat"};
  }

  void TearDown() override {
    scene().ClearForSceneChange();
    // The time scale is global, so a test that changed it would otherwise slow or stop the next
    // one.
    Time::SetTimeScale(1);
    CombatManager::main = nullptr;
    Military::main = nullptr;
  }

  /// A rival territory on an object named after its identifier, with a trade offer.
  Territory* AddTerritory(Territories id, Vector3 position, bool shown = false) {
    // The object's name matters: the selected rival is looked up by it, so selecting H without an
    // H object gives no odds. For C the texts become "Land C" and "map/territory_C".
    GameObject* object = Make(EnumInfoOf(id).NameOf(static_cast<int>(id)), nullptr, shown);
    object->localPosition = position;
    auto* territory = Add<Territory>(object);
    territory->territoryID = id;
    territory->enemyTerritoryName = "Land " + object->name;
    territory->enemyTerritoryImage = {"map/territory_" + object->name};
    Add<Trade>(object);
    return territory;
  }
  static Trade* TradeOf(Territory* territory) { return territory->gameObject()->GetComponent<Trade>(); }

  /// Brings everything alive and runs one frame with the clock stopped, so
  /// every shown component has started and no quantity has moved.
  void Begin() {
    // Start draws each rival's price and willingness, so a test that needs fixed ones sets them
    // after this call. The last two lines drop notices and sounds from starting up, leaving later
    // checks only what the test itself caused.
    BringAlive();
    Time::SetTimeScale(0);
    Frame();
    Time::SetTimeScale(1);
    NoticeLog::TakeNew();
    audio.TakeHeard();
  }

  /// Seeds the generator so that its next draw of 2, 3 or 4 gives `divisor`.
  static void SeedForDivisor(int32_t divisor) {
    // The upper bound of Range is exclusive, so 5 allows 2, 3 and 4; any other divisor would loop
    // forever. The trial draw uses up the value, hence the second Seed with the same number. Call
    // this right before the step under test, since any draw in between takes the chosen value.
    for (uint64_t seed = 1;; ++seed) {
      Random::Seed(seed);
      if (Random::Range(2, 5) == divisor) {
        Random::Seed(seed);
        return;
      }
    }
  }

  /// Sets the population as it is, even from 0 (the property keeps an empty nation empty).
  void SetPeople(float people) {
    // Writes the stored field by name through the type information, bypassing the property. A
    // failed ASSERT_TRUE leaves only this function, so the calling test carries on with the old
    // population.
    ASSERT_TRUE(population->Type()
                    .FindField("_totalPopulation")
                    ->set(population, ValueTraits<float>::ToValue(people)));
  }

  Label* AddLabel(const std::string& name, GameObject* parent) {
    return Add<Label>(MakeWidget(name, parent));
  }
  // Taking empties the record, so a second call returns only what was heard since the first; this
  // lets loops over cases check each case alone. Notices works the same way.
  std::vector<std::string> Heard() { return audio.TakeHeard(); }
  std::vector<std::string> Notices() { return NoticeLog::TakeNew(); }

  static constexpr Vector3 kHome{-5, 0, 0};

  // Plain pointers into the scene, set in SetUp; the fixture never deletes them, and they are not
  // to be used after TearDown clears the scene.
  Economy* economy = nullptr;
  Population* population = nullptr;
  Stability* stability = nullptr;
  Military* military = nullptr;
  UIManager* ui = nullptr;
  CombatManager* combat = nullptr;
  CombatScreen* combatScreen = nullptr;
  GameObject* marker = nullptr;
  Trail* trail = nullptr;

 private:
  // Every word is short and unique, so a wrong key shows at once.
  static void UseTexts() {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ForgetRefresh runs. Texts nest: 3 ships at 400 gold fill units_ship_other to "3 ships",
    // which trade_offer turns into "1200 gold for 3 ships"; a count of 1 uses the _one form.
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "you_win": "WIN", "you_lose": "LOSE", "is_destroyed": "has fallen", "big_damage": "heavy losses",
      "captured_rias_capital": "CAPITAL TAKEN", "stability": " stability", "population": "people",
      "gold_small": "gold", "soldier": "soldiers", "tank": "tanks", "ship": "ships", "plane": "planes",
      "nuke": "nukes", "summary_stability": "{0}% stability", "summary_population": "{0} people",
      "summary_gold": "{0} gold", "units_soldier_one": "{0} soldier", "units_soldier_other": "{0} soldiers",
      "units_tank_one": "{0} tank", "units_tank_other": "{0} tanks", "units_ship_one": "{0} ship",
      "units_ship_other": "{0} ships", "units_plane_one": "{0} plane", "units_plane_other": "{0} planes",
      "units_atomic_one": "{0} nuke", "units_atomic_other": "{0} nukes", "already_in_war_error": "ALREADY AT WAR", "no_soldier_error": "FEW SOLDIERS",
      "trade_offer": "{0} gold for {1}", "trade_offer_changed": "CHANGED", "tank_column": "Tanks", "ship_column": "Ships", "plane_column": "Planes",
      "no_trade": "NOT WILLING", "no_trade_war": "AT WAR", "no_trade_want": "UNWILLING",
      "no_gold_error": "NO GOLD", "no_borders_error": "NO BORDER",
      "quillan_name": "Quillan", "quillan_desc": "about Quillan", "rias_name": "Rias",
      "rias_desc": "about Rias", "holy_name": "Holy", "holy_desc": "about Holy"}})";
    Language::ForgetRefresh();
  }
};

}  // namespace tl::test
