/*
 * Shows a badge while the time scale is exactly 0. It polls each frame, so it follows a pause from
 * whatever source.
 */
#include "shell/paused_indicator.h"

#include "runtime/game_object.h"
#include "runtime/time.h"

namespace tl {

void PausedIndicator::Describe(TypeBuilder<PausedIndicator>& t) {
  t.Field("badge", &PausedIndicator::badge);
}

void PausedIndicator::Update() {
  if (!badge) return;
  const bool paused = Time::timeScale() == 0;
  if (badge->active() != paused) badge->SetActive(paused);
}

}  // namespace tl
