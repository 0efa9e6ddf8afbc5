#pragma once
// The windowed back end: one resizable window showing the 1920 x 1080
// reference screen letterboxed, mouse and touch as pointer events, the
// draw list rasterised by SdlRenderer, sound through SDL_mixer.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/input.h"
#include "runtime/platform.h"

namespace tl {

class SdlPlatform : public Platform {
 public:
  /// Opens the window ("Tenlands", 1280 x 720). Null with the reason in `error` when it cannot.
  static std::unique_ptr<SdlPlatform> Create(const std::string& assetsFolder, std::string& error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool PollEvents(std::vector<PointerEvent>& events) override;
  double Now() override;
  void Present(const DrawList& frame) override;
  AudioOutput& Audio() override { return *audio_; }

  /// Typed text goes to the engine's focused text field from now on (the
  /// on-screen keyboard opens on phones while one is focused).
  void ConnectKeyboard(Input& input) { keyboard_ = &input; }

 private:
  void HandleKey(const SDL_Event& event);

  SdlPlatform() = default;
  /// A point of the window (in window coordinates) on the reference screen.
  Vector2 ToReference(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> painter_;
  std::unique_ptr<SdlAudioOutput> audio_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;  // only the first finger down steers the pointer
  Uint64 clockStart_ = 0;
  Input* keyboard_ = nullptr;
};

}  // namespace tl
