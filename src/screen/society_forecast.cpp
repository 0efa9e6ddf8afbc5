#include "screen/society_forecast.h"

#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "runtime/widgets/slider.h"
#include "screen/forecast.h"
#include "services/decision_log.h"
#include "services/screen_text.h"
#include "society/stability.h"

namespace tl {

void SocietyForecast::Describe(TypeBuilder<SocietyForecast>& t) {
  t.Field("bars", &SocietyForecast::bars)
      .Field("barKeys", &SocietyForecast::barKeys)
      .Field("panel", &SocietyForecast::panel)
      .Field("goldChart", &SocietyForecast::goldChart)
      .Field("stabilityChart", &SocietyForecast::stabilityChart)
      .Field("crimeChart", &SocietyForecast::crimeChart)
      .Field("goldText", &SocietyForecast::goldText)
      .Field("stabilityText", &SocietyForecast::stabilityText)
      .Field("crimeText", &SocietyForecast::crimeText)
      .Field("seconds", &SocietyForecast::seconds)
      .Field("frameSeconds", &SocietyForecast::frameSeconds)
      .Field("framesPerSlice", &SocietyForecast::framesPerSlice)
      .Field("nowColor", &SocietyForecast::nowColor)
      .Field("withColor", &SocietyForecast::withColor);
}

SocietyForecast::SocietyForecast() = default;
SocietyForecast::~SocietyForecast() = default;

void SocietyForecast::Start() {
  for (size_t i = 0; i < bars.size(); ++i) {
    Scrollbar* bar = bars[i].get();
    if (!bar) continue;
    bar->onDragBegan.Connect([this, i](const ValueList&) { Grabbed(i); });
    bar->onDragEnded.Connect([this, i](const ValueList&) { Released(i); });
  }
}

void SocietyForecast::Removed() {
  // The copies go before the scene does: their hooks need the live game intact.
  asNow_.reset();
  with_.reset();
}

void SocietyForecast::Grabbed(size_t bar) {
  held_ = bar;
  grabbedAt_ = bars[bar]->value();
  // Taken between frames, as a tap arrives, so both copies start from one exact moment.
  moment_ = Snapshot::Take(scene().engine());
  asNow_ = std::make_unique<Forecast>(*moment_, seconds, frameSeconds);
  with_.reset();
  SetShown(panel, true);
}

void SocietyForecast::Released(size_t bar) {
  held_.reset();
  asNow_.reset();
  with_.reset();
  SetShown(panel, false);
  const float value = bars[bar]->value();
  if (value == grabbedAt_ || !moment_) return;
  // The moment it was grabbed is the one a take-back returns to.
  const int32_t kept = DecisionLog::main ? DecisionLog::main->keptSnapshots : 0;
  if (kept > 0) scene().engine().KeepSnapshot(std::move(*moment_), static_cast<size_t>(kept));
  moment_.reset();
  DecisionLog::Note(DecisionKind::Bar, bar < barKeys.size() ? barKeys[bar] : "", DecisionChoice::None, value);
}

void SocietyForecast::StartWith(float value) {
  withValue_ = value;
  const std::string name = bars[*held_]->gameObject()->name;
  // Runs in the copy: the copy's own bar of the same name takes the value.
  with_ = std::make_unique<Forecast>(*moment_, seconds, frameSeconds, [name, value] {
    if (!Stability::main) return;
    GameObject* object = Stability::main->scene().Find(name);
    if (Scrollbar* copyBar = object ? object->GetComponent<Scrollbar>() : nullptr) copyBar->SetValue(value);
  });
}

void SocietyForecast::Update() {
  if (!held_ || !asNow_) return;
  // One slice of work a frame: first as things are now, then the finger's value.
  if (!asNow_->done()) {
    asNow_->Advance(framesPerSlice);
    return;
  }
  const float value = bars[*held_]->value();
  if (!with_ || with_->done()) {
    if (with_ && value == withValue_) return;  // shown already, and the finger has not moved
    StartWith(value);
  }
  if (with_->Advance(framesPerSlice)) Show();
}

void SocietyForecast::Show() {
  const ForecastSeries& now = asNow_->series();
  const ForecastSeries& with = with_->series();
  if (now.time.empty() || with.time.size() != now.time.size()) return;
  struct Figure {
    Ref<LineChart>* chart;
    Ref<Label>* text;
    const std::vector<float>* now;
    const std::vector<float>* with;
    const char* key;
    const char* unit;
  };
  const Figure figures[] = {
      {&goldChart, &goldText, &now.gold, &with.gold, "chart_gold", ""},
      {&stabilityChart, &stabilityText, &now.stability, &with.stability, "fig_stability", "%"},
      {&crimeChart, &crimeText, &now.crime, &with.crime, "fig_crime", "%"},
  };
  for (const Figure& f : figures) {
    if (LineChart* chart = f.chart->get()) {
      chart->x.clear();
      // Seconds from now along the bottom.
      for (float t : now.time) chart->x.push_back(t - now.time.front() + 1);
      chart->series = {{*f.now, nowColor}, {*f.with, withColor}};
      chart->marks.clear();
    }
    SetText(*f.text, Localized(f.key) + ": " + FormatF0(f.with->back()) + f.unit + "   (" +
                         Localized("forecast_as_now") + " " + FormatF0(f.now->back()) + f.unit + ")");
  }
}

}  // namespace tl
