#include "screen/society_forecast.h"

#include <cstdint>
#include <cstring>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/slider.h"
#include "screen/forecast_view.h"
#include "screen/stability_screen.h"
#include "services/decision_log.h"

namespace tl {

void SocietyForecast::Describe(TypeBuilder<SocietyForecast>& t) {
  t.Field("bars", &SocietyForecast::bars)
      .Field("barKeys", &SocietyForecast::barKeys)
      .Field("panel", &SocietyForecast::panel)
      .Field("view", &SocietyForecast::view)
      .Field("pace", &SocietyForecast::pace);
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
  // The copy goes before the scene does: its hooks need the live game intact.
  forecasts_.Release();
}

void SocietyForecast::Grabbed(size_t bar) {
  if (scene().engine().isSideCopy()) return;
  held_ = bar;
  grabbedAt_ = bars[bar]->value();
  // Taken between frames, as a tap arrives, so every forecast starts from one exact moment.
  forecasts_.Begin(scene().engine(), pace);
  if (view) view->Clear();
  SetShown(panel, true);
}

void SocietyForecast::Released(size_t bar) {
  held_.reset();
  std::optional<Snapshot> moment;
  if (forecasts_.moment()) moment = *forecasts_.moment();
  forecasts_.End();
  SetShown(panel, false);
  const float value = bars[bar]->value();
  if (value == grabbedAt_ || !moment) return;
  // The moment it was grabbed is the one a take-back returns to.
  const int32_t kept = DecisionLog::main ? DecisionLog::main->keptSnapshots : 0;
  if (kept > 0) scene().engine().KeepSnapshot(std::move(*moment), static_cast<size_t>(kept));
  DecisionLog::Note(DecisionKind::Bar, bar < barKeys.size() ? barKeys[bar] : "", DecisionChoice::None, value);
}

void SocietyForecast::Update() {
  if (!held_ || !forecasts_.active()) return;
  const float value = bars[*held_]->value();
  std::optional<Recruits> level;
  for (StabilityScreen* screen : scene().FindAll<StabilityScreen>())
    if ((level = screen->LevelShownBy(bars[*held_].get()))) break;
  if (!level) return;
  // The value's exact bits name the question; copied, as the browser build's library has no bit_cast.
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Runs in the copy: the copy's society model takes the level, as the bar would set it.
  forecasts_.Weigh({{std::to_string(bits), [which = *level, value](Engine& copy) {
                       for (Stability* society : copy.scene().FindAll<Stability>())
                         society->SetRecruitment(which, value);
                     }}});
  if (!forecasts_.Step()) return;
  const ForecastSeries* now = forecasts_.asNow();
  const ForecastSeries* with = forecasts_.alternative(0);
  if (view && now && with) view->Show(*now, {{with, ""}});
}

}  // namespace tl
