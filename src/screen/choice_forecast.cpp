#include "screen/choice_forecast.h"

#include <algorithm>
#include <variant>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/label.h"
#include "screen/forecast_view.h"
#include "services/screen_text.h"

namespace tl {

void ForecastChoice::Describe(TypeBuilder<ForecastChoice>& t) {
  t.Field("button", &ForecastChoice::button).Event("make", &ForecastChoice::make);
}

namespace {

/// The names from the object's root down to it, as Scene::FindPath takes them.
std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* up = object.parent(); up; up = up->parent()) path = up->name + "/" + path;
  return path;
}

/// The component of `live`'s type on the object at `live`'s path in `game`.
Component* CounterpartIn(const Scene& game, const Component& live) {
  GameObject* object = game.FindPath(PathOf(*live.gameObject()));
  return object ? object->GetComponent(live.Type()) : nullptr;
}

/// An argument that points into one game (an object, a component, a record)
/// would reach that game from another: a choice's calls take plain values only.
bool PointsIntoAGame(const Value& value) {
  if (const auto* list = std::get_if<ValueList>(&value.data))
    return std::any_of(list->begin(), list->end(), PointsIntoAGame);
  return std::holds_alternative<GameObject*>(value.data) || std::holds_alternative<Component*>(value.data) ||
         std::holds_alternative<RecordRef>(value.data);
}

}  // namespace

void ForecastChoice::MakeIn(Engine& game) const {
  for (const Binding& call : make.bindings) {
    const Component* live = call.target.get();
    if (!live || !call.operation || call.args.size() != call.operation->params.size()) continue;
    if (std::any_of(call.args.begin(), call.args.end(), PointsIntoAGame)) {
      Log::Error(call.description + ": a choice's call takes plain values, not objects; not made");
      continue;
    }
    Component* target = CounterpartIn(game.scene(), *live);
    if (!target) {
      // The forecast would show the game without the choice as if with it.
      Log::Error(call.description + ": not in this game; the choice is not made");
      continue;
    }
    game.scene().Guard(target, call.operation->name.c_str(),
                       [&] { call.operation->invoke(target, call.args); });
  }
}

void ChoiceForecast::Describe(TypeBuilder<ChoiceForecast>& t) {
  t.Field("choices", &ChoiceForecast::choices)
      .Field("choiceKeys", &ChoiceForecast::choiceKeys)
      .Field("choiceCaptions", &ChoiceForecast::choiceCaptions)
      .Field("legends", &ChoiceForecast::legends)
      .Field("view", &ChoiceForecast::view)
      .Field("pace", &ChoiceForecast::pace);
}

ChoiceForecast::ChoiceForecast() = default;
ChoiceForecast::~ChoiceForecast() = default;

std::string ChoiceForecast::ChoiceName(size_t i) const {
  if (i < choiceCaptions.size())
    if (const Label* caption = choiceCaptions[i].get(); caption && !caption->text.empty())
      return caption->text;
  return i < choiceKeys.size() ? Localized(choiceKeys[i]) : "";
}

void ChoiceForecast::ShowLegends() const {
  for (size_t i = 0; i < legends.size() && i < choices.size(); ++i) SetText(legends[i], "| " + ChoiceName(i));
}

void ChoiceForecast::Enabled() {
  if (view) view->Clear();
  shown_ = false;
  ShowLegends();
  // The moment must be one between frames (a tap opened the choice); a copy
  // of the game on the side does not forecast again.
  if (Time::inFrame() || scene().engine().isSideCopy()) return;
  forecasts_.Begin(scene().engine(), pace);
  std::vector<ForecastSet::Alternative> alternatives;
  for (size_t i = 0; i < choices.size(); ++i) {
    const Button* button = choices[i].button.get();
    // Runs in the copy: its model takes the calls the button makes on the live one.
    alternatives.push_back({button ? button->gameObject()->name : std::to_string(i),
                            [choice = choices[i]](Engine& copy) { choice.MakeIn(copy); }});
  }
  forecasts_.Weigh(std::move(alternatives));
}

void ChoiceForecast::Disabled() {
  forecasts_.End();
}

void ChoiceForecast::Removed() {
  // The copy goes before the scene does: its hooks need the live game intact.
  forecasts_.Release();
}

void ChoiceForecast::Update() {
  // The captions may be filled after this panel was shown (the event's own words).
  ShowLegends();
  if (shown_ || !forecasts_.active()) return;
  forecasts_.Step();
  if (!forecasts_.current() || !view) return;
  std::vector<ForecastView::Shown> shown;
  for (size_t i = 0; i < choices.size(); ++i)
    // Where the legend names each colour, the figures go in its order
    // without repeating the names, which would crowd the lines.
    shown.push_back({forecasts_.alternative(i), choices.size() > 1 && legends.empty() ? ChoiceName(i) : ""});
  view->Show(*forecasts_.asNow(), shown);
  shown_ = true;
}

}  // namespace tl
