#pragma once
// The windowed back end: one resizable window showing the 1920 x 1080
// reference screen letterboxed, mouse and touch as pointer events, the
// draw list rasterised by SdlRenderer, sound through SDL_mixer.

#include <memory>
#include <string>

#include "runtime/platform.h"

namespace tl {

class SdlPlatform : public Platform {
 public:
  /// Opens the window ("Tenlands", 1280 x 720). Null with the reason in `error` when it cannot.
  static std::unique_ptr<SdlPlatform> Create(const std::string& assetsFolder, std::string& error);
  /// Tells the player something that stops the game before its window opens,
  /// in a message box of the system's (nothing where there is no desktop).
  static void TellBeforeWindow(const std::string& title, const std::string& text);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool PollEvents(std::vector<PointerEvent>& events) override;
  double Now() override;
  void Present(const DrawList& frame) override;
  AudioOutput& Audio() override;
  Vector2 ViewSize() const override;
  bool SaveScreenshot(const DrawList& frame, const std::string& file, std::string& error) override;

  /// Keys and typed text go to `sink` from now on (the on-screen keyboard
  /// opens on phones while it wants text).
  void ConnectKeyboard(KeyboardSink& sink) { keyboard_ = &sink; }

  /// Seconds between two frames of the display the window is on (its refresh
  /// rate; 60 a second where it says none, as a virtual display may not).
  double FrameInterval() const;
  /// Sleeps until an event arrives or `seconds` pass; for a paused game
  /// whose picture does not change, so the loop does not spin a core.
  void WaitForInput(double seconds);
  /// Whether the window was uncovered or resized since the last call, so an
  /// unchanged frame must still be drawn again.
  bool TakeRedraw();
  bool TakeWentToBackground() override {
    bool went = background_;
    background_ = false;
    return went;
  }
  bool fullscreen() const;
  void SetFullscreen(bool on);

 private:
  struct Window;  // the SDL side: window, renderer, sound and pointer state
  explicit SdlPlatform(std::unique_ptr<Window> window);
  std::unique_ptr<Window> window_;
  KeyboardSink* keyboard_ = nullptr;
  bool redraw_ = true;
  bool background_ = false;  // went to the background since the last look
};

}  // namespace tl
