#pragma once
// A game scene with what events reach: the managers (hidden, so their own
// frame steps leave the figures alone), the screen's notice template and
// punishment panel, the event panel, and a sound player with the event sounds.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_scene_fixture.h"
#include "events/active_event.h"
#include "events/event_slot.h"
#include "events/game_event.h"
#include "runtime/record_link.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "screen/event_choice_screen.h"
#include "services/debug_text.h"
#include "services/language/language.h"

namespace tl::test {

class EventsFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    ActiveEvent::activeGameEvent = nullptr;
    ActiveEvent::gameEventNumber = 0;
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << R"({"English": {
      "no_gold_error": "NO GOLD", "dravik_fail": "NO LAND", "rebellion": "UPRISING",
      "corvish_execute": "CORVISH PUNISHED", "harrow_execute": "HARROW PUNISHED",
      "e_info": "INFO", "e_yes": "YES", "e_no": "NO", "e_yes_result": "YES RESULT", "e_no_result": "NO RESULT"}})";

    GameObject* managers = Make("Managers", nullptr, false);
    economy = Add<Economy>(managers);
    population = Add<Population>(managers);
    military = Add<Military>(managers);
    stability = Add<Stability>(managers);

    ui = Add<UIManager>(Make("UIManager", nullptr, false));
    GameObject* notice = MakeWidget("Notice", nullptr, false);
    Add<DebugText>(notice);
    Add<Label>(MakeWidget("NoticeLabel", notice));
    ui->noticeTemplate = notice;
    ui->punishmentSprite = Sprite{"units/punishment"};
    ui->buildingCompletedPanel = MakeWidget("BuildingCompletedPanel", nullptr, false);
    ui->buildCompletedImage = Add<Image>(MakeWidget("BuildCompletedImage", ui->buildingCompletedPanel.get()));
    ui->buildCompletedText = Add<Label>(MakeWidget("BuildCompletedText", ui->buildingCompletedPanel.get()));
    GameObject* panel = MakeWidget("EventsPanel", nullptr, false);
    ui->eventsPanel = panel;
    ui->eventImage = Add<Image>(MakeWidget("EventImage", panel));
    ui->eventInfo = Add<Label>(MakeWidget("EventInfoText", panel));
    ui->positiveText = Add<Label>(MakeWidget("EventPositiveText", panel));
    ui->negativeText = Add<Label>(MakeWidget("EventNegativeText", panel));
    acceptButton = Add<Button>(MakeWidget("EventAcceptButton", panel));
    declineButton = Add<Button>(MakeWidget("EventDeclineButton", panel));
    ui->positiveButtonText = Add<Label>(MakeWidget("EventAcceptButtonText", acceptButton->gameObject()));
    ui->negativeButtonText = Add<Label>(MakeWidget("EventDeclineButtonText", declineButton->gameObject()));

    MakeSoundPlayer({"Dong", "Death", "Coin", "BattleLost"});
  }

  void TearDown() override {
    scene().ClearForSceneChange();
    ActiveEvent::activeGameEvent = nullptr;
  }

  /// A record of `type` with the fixture's text keys; owned by the test
  /// (a scheduler's list owns them in the game).
  static std::shared_ptr<GameEvent> Event(EventType type, const std::string& name = "Test") {
    auto event = std::make_shared<GameEvent>();
    event->eventName = name;
    event->type = type;
    event->eventInfo = "e_info";
    event->positiveText = "e_yes_result";
    event->negativeText = "e_no_result";
    event->positiveButtonText = "e_yes";
    event->negativeButtonText = "e_no";
    event->eventSprite = Sprite{"events/" + name};
    return event;
  }

  /// A slot on the map: the component on a holder, its button a child that starts hidden.
  EventSlot* MakeSlot(int32_t number, const std::string& name = "EventSlot") {
    GameObject* holder = MakeWidget(name);
    auto* slot = Add<EventSlot>(holder);
    slot->slotNumber = number;
    Add<EventSlotScreen>(holder)->eventButton = Add<Button>(MakeWidget(name + "Button", holder, false));
    return slot;
  }

  /// The button a slot's screen shows while an event waits there.
  static Button* SlotButton(const EventSlot* slot) {
    return slot->gameObject()->GetComponent<EventSlotScreen>()->eventButton.get();
  }

  void SetPopulation(float people) {
    Value v = Traits<float>::ToValue(people);
    population->Type().FindField("_totalPopulation")->set(population, v);
  }

  Economy* economy = nullptr;
  Population* population = nullptr;
  Military* military = nullptr;
  Stability* stability = nullptr;
  UIManager* ui = nullptr;
  Button* acceptButton = nullptr;
  Button* declineButton = nullptr;
};

}  // namespace tl::test
