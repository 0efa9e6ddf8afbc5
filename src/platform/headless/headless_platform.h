#pragma once
// The back end without a window: no events of its own, a clock that moves only
// when told, nothing drawn, silence. Tests and scripted runs use it.

#include <cstdint>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/platform.h"

namespace tl {

class HeadlessPlatform : public Platform {
 public:
  bool PollEvents(std::vector<PointerEvent>& events) override;
  double Now() override { return now_; }
  void Present(const DrawList& frame) override;
  AudioOutput& Audio() override { return audio_; }

  /// Moves the manual clock on by `seconds`.
  void Advance(double seconds) { now_ += seconds; }
  /// Makes the next PollEvents report that the app should close.
  void Quit() { quit_ = true; }
  /// Events handed out by the next PollEvents, in order (scripted input).
  void Queue(PointerEvent event) { queued_.push_back(event); }

  SilentAudioOutput& silentAudio() { return audio_; }
  uint64_t framesPresented() const { return framesPresented_; }

 private:
  double now_ = 0;
  bool quit_ = false;
  std::vector<PointerEvent> queued_;
  uint64_t framesPresented_ = 0;
  SilentAudioOutput audio_;
};

}  // namespace tl
