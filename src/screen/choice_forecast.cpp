#include "screen/choice_forecast.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/label.h"
#include "screen/forecast_view.h"
#include "services/screen_text.h"

namespace tl {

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
  for (const Ref<Button>& choice : choices) {
    if (!choice) continue;
    const std::string name = choice->gameObject()->name;
    // Runs in the copy: its own button of the same name is pressed, as the player would.
    alternatives.push_back({name, [name](Engine& copy) {
                              GameObject* object = copy.scene().Find(name);
                              if (Button* button = object ? object->GetComponent<Button>() : nullptr)
                                button->Click();
                            }});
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
