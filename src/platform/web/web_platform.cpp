#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <utility>

#include "platform/sdl/letterbox.h"

namespace tl {

namespace {

// clang-format off
EM_JS(double, host_now, (), { return performance.now() / 1000; });
EM_JS(int, host_canvas_width, (), { return Module.host.canvasWidth(); });
EM_JS(int, host_canvas_height, (), { return Module.host.canvasHeight(); });
EM_JS(float, host_view_width, (), { return window.innerWidth; });
EM_JS(float, host_view_height, (), { return window.innerHeight; });
EM_JS(int, host_touch_screen, (), { return window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
EM_JS(int, host_take_redraw, (), { return Module.host.takeRedraw() ? 1 : 0; });
EM_JS(void, host_set_typing, (int on), { Module.host.setTyping(on !== 0); });
EM_JS(int, host_offer_file, (const char* name, const char* bytes, int size), {
  return Module.host.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int, host_ask_for_file, (const char* extension), {
  return Module.host.askForFile(UTF8ToString(extension)) ? 1 : 0;
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform() = default;

bool WebPlatform::PollEvents(std::vector<PointerEvent>& events) {
  ShareTyping();
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
  // A page is never closed from inside: the browser just stops calling.
  return true;
}

double WebPlatform::Now() {
  return host_now();
}

void WebPlatform::Present(const DrawList& frame) {
  painter_.Draw(frame, host_canvas_width(), host_canvas_height());
}

Vector2 WebPlatform::ViewSize() const {
  return {host_view_width(), host_view_height()};
}

float WebPlatform::SmallestText() const {
  // The page's own floor for touch screens is the same 11 CSS pixels.
  return host_touch_screen() ? 11 : Platform::SmallestText();
}

bool WebPlatform::TakeWentToBackground() {
  return std::exchange(backgrounded_, false);
}

bool WebPlatform::OfferFile(const std::string& name, std::string_view bytes, std::string& where,
                            std::string& error) {
  // The browser keeps a download inside its downloads, whatever the name says.
  if (!host_offer_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
    error = "the browser would not download " + name;
    return false;
  }
  where = name;
  return true;
}

bool WebPlatform::AskForFile(const std::string& extension) {
  return host_ask_for_file(extension.c_str()) != 0;
}

bool WebPlatform::TakeRedraw() {
  return host_take_redraw() != 0;
}

void WebPlatform::PointerArrived(PointerEvent::Type type, float canvasX, float canvasY) {
  Vector2 at = Letterbox::Fit(host_canvas_width(), host_canvas_height()).ToReference(canvasX, canvasY);
  queued_.push_back({type, at});
  // A lifted finger or pen hovers over nothing; the page sends Leave for those itself.
}

bool WebPlatform::KeyArrived(const std::string& code, bool repeat) {
  static const std::pair<const char*, Key> kKeys[] = {
      {"Space", Key::Space},    {"Digit1", Key::Digit1},     {"Digit2", Key::Digit2},
      {"Digit3", Key::Digit3},  {"Numpad1", Key::Digit1},    {"Numpad2", Key::Digit2},
      {"Numpad3", Key::Digit3}, {"Escape", Key::Escape},     {"Backquote", Key::Backquote},
      {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter}, {"Backspace", Key::Backspace},
      {"ArrowUp", Key::Up},     {"ArrowDown", Key::Down},
  };
  for (const auto& [name, key] : kKeys) {
    if (code != name) continue;
    bool typing = keyboard_ && keyboard_->WantsText();
    // While typing, Space and the digits are letters: they arrive as text instead.
    bool letter = key == Key::Space || key == Key::Digit1 || key == Key::Digit2 || key == Key::Digit3;
    if (typing && letter) return false;
    // Held keys repeat only where repeating means something: erasing and moving through lines.
    if (repeat && key != Key::Backspace && key != Key::Up && key != Key::Down) return true;
    if (keyboard_) keyboard_->PressKey(key);
    ShareTyping();
    return true;
  }
  return false;
}

void WebPlatform::TextArrived(const std::string& utf8) {
  if (keyboard_ && keyboard_->WantsText()) keyboard_->TypeText(utf8);
}

void WebPlatform::ShareTyping() {
  bool typing = keyboard_ && keyboard_->WantsText();
  if (typing == typing_) return;
  typing_ = typing;
  host_set_typing(typing ? 1 : 0);
}

}  // namespace tl
