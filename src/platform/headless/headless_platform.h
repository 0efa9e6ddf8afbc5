#pragma once
// The back end without a window: no events of its own, a clock that moves only
// when told, nothing drawn, silence. Tests and scripted runs use it.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/audio_output.h"
#include "runtime/platform.h"

namespace tl {

class HeadlessPlatform : public Platform {
 public:
  /// Draws a frame into a picture file without a window; see SaveScreenshot.
  using PictureWriter = bool (*)(const DrawList& frame, const std::string& assetsFolder,
                                 const std::string& file, std::string& error);

  HeadlessPlatform() = default;
  /// Screenshots are drawn by `writer` with the pictures of the assets folder;
  /// without one this back end takes none, so it needs no drawing library.
  explicit HeadlessPlatform(PictureWriter writer) : writer_(writer) {}

  bool PollEvents(std::vector<PointerEvent>& events) override;
  double Now() override { return now_; }
  void Present(const DrawList& frame) override;
  AudioOutput& Audio() override { return audio_; }
  bool SaveScreenshot(const DrawList& frame, const std::string& file, std::string& error) override;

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
  PictureWriter writer_ = nullptr;
  SilentAudioOutput audio_;
};

}  // namespace tl
