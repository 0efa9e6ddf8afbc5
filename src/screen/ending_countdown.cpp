/*
 * Each frame, asks the Stability model what threatens the nation and shows or hides the banner to
 * match, writing the causes and the seconds left.
 */
#include "screen/ending_countdown.h"

#include "runtime/format.h"
#include "runtime/game_object.h"
#include "services/phrase.h"
#include "services/screen_text.h"
#include "society/stability.h"

namespace tl {

void EndingCountdown::Describe(TypeBuilder<EndingCountdown>& t) {
  t.ShowsOnly().Field("banner", &EndingCountdown::banner).Field("text", &EndingCountdown::text);
}

void EndingCountdown::Update() {
  const Stability* society = Stability::main;
  const Stability::EndingThreats threats = society ? society->Threats() : Stability::EndingThreats{};
  // Without a Stability the threats are default ones, and Any() is tested first so that society is
  // not read through null.
  const bool show = threats.Any() && !society->canGameEnd;
  if (banner && banner->active() != show) banner->SetActive(show);
  if (show)
    SetText(text, Phrase::Fill("ending_countdown",
                               {Stability::ThreatWords(threats), FormatCeil(society->EndingTimeLeft())}));
}

}  // namespace tl
