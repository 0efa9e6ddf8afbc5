#pragma once
// The browser back end: a canvas filling the page with the 1920 x 1080
// reference screen letterboxed in it at the screen's own pixel density,
// mouse, touch and pen as the one pointer, the desktop's keys, sound through
// WebAudio. The page's script (web/host.js) does the browser's side; the page
// calls the Arrived functions from its event handlers.

#include <string>
#include <vector>

#include "platform/web/canvas_renderer.h"
#include "platform/web/web_audio_output.h"
#include "runtime/platform.h"

namespace tl {

class WebPlatform : public Platform {
 public:
  WebPlatform();

  bool PollEvents(std::vector<PointerEvent>& events) override;
  double Now() override;
  void Present(const DrawList& frame) override;
  AudioOutput& Audio() override { return audio_; }
  /// The page's size in CSS pixels.
  Vector2 ViewSize() const override;
  float SmallestText() const override;
  bool TakeWentToBackground() override;
  /// Downloads `bytes` as the file `name`; `where` is the name the player finds in the downloads.
  bool OfferFile(const std::string& name, std::string_view bytes, std::string& where,
                 std::string& error) override;
  /// Opens the browser's file picker; the file chosen arrives through FileArrived.
  bool AskForFile(const std::string& extension) override;
  /// The page wrote a file the player picked at `path` (its name as the player knows it: `name`).
  void FileArrived(const std::string& name, const std::string& path) { GiveFile({name, path}); }

  /// Keys and typed text go to `sink` from now on.
  void ConnectKeyboard(KeyboardSink& sink) { keyboard_ = &sink; }
  /// Whether the canvas was resized or a picture finished loading since the
  /// last call, so an unchanged frame must still be drawn again.
  bool TakeRedraw();
  /// Whether pointer events wait for the next PollEvents.
  bool HasInput() const { return !queued_.empty(); }

  /// A pointer event at canvas pixels (CSS pixels times the device pixel ratio).
  void PointerArrived(PointerEvent::Type type, float canvasX, float canvasY);
  /// A key by its KeyboardEvent.code; false for a key the game does not use,
  /// which the page then leaves to the browser.
  bool KeyArrived(const std::string& code, bool repeat);
  /// Letters typed, UTF-8 (a desktop keyboard or the phone's on-screen one).
  void TextArrived(const std::string& utf8);
  /// The page was hidden (another tab, the phone's home screen, a locked screen).
  void WentToBackground() { backgrounded_ = true; }

 private:
  /// Tells the page whether a text field wants letters, so it opens the phone's keyboard.
  void ShareTyping();

  CanvasRenderer painter_;
  WebAudioOutput audio_;
  KeyboardSink* keyboard_ = nullptr;
  std::vector<PointerEvent> queued_;
  bool typing_ = false;
  bool backgrounded_ = false;
};

}  // namespace tl
