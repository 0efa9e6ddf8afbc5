#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_renderer.h"

namespace tl {

namespace {

/// The game's one id on a desktop: its menu entry, icons and metainfo are named by it.
constexpr const char* kDesktopId = "io.github.tenlands.Tenlands";

}  // namespace

// Owns the SDL objects. Its destructor ends SDL for the whole process, not just for this window.
struct SdlPlatform::Window {
  ~Window() {
    // Reset by hand, because members are otherwise destroyed after this body, when SDL_Quit has
    // already run.
    audio.reset();
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }

  /// A point of the window (in window coordinates) on the reference screen.
  Vector2 ToReference(float windowX, float windowY) const {
    // Example: a 1280 x 720 window with 2560 x 1440 pixels turns x = 640 into pixel 1280; at a
    // scale of 2560 / 1920 that is reference x = 960, the middle.
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    // Window coordinates and drawing pixels differ on high-density screens.
    float x = windowX * outputW / static_cast<float>(std::max(windowW, 1));
    float y = windowY * outputH / static_cast<float>(std::max(windowH, 1));
    return Letterbox::Fit(outputW, outputH).ToReference(x, y);
  }

  /// Typed text and the game's keys go to the owner's keyboard sink; F11 switches full screen.
  void HandleKey(SdlPlatform& owner, const SDL_Event& event);

  std::string assetsFolder;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> painter;
  std::unique_ptr<SdlAudioOutput> audio;
  // At most one of mouseDown and fingerDown is set, as each kind of press is refused while the
  // other is held. The game therefore sees a single pointer.
  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;  // only the first finger down steers the pointer
  Uint64 clockStart = 0;
  bool dropBackquoteText = false;  // the console key also arrives as a typed "`"
  bool fullscreen = false;
  SDL_Rect windowed{0, 0, 1280, 720};  // where the window was before it covered the display
};

SdlPlatform::SdlPlatform(std::unique_ptr<Window> window) : window_(std::move(window)) {}

void SdlPlatform::TellBeforeWindow(const std::string& title, const std::string& text) {
  // Needs no window and no SDL_Init; fails quietly where no desktop can show it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

namespace {

/// Whether `renderer` draws through OpenGL that a processor rasterises (Mesa's llvmpipe or
/// softpipe, a "Software Rasterizer") rather than a graphics card.
bool OnProcessorOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string text(reinterpret_cast<const char*>(name));
  return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
         text.find("Software Rasterizer") != std::string::npos;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const std::string& assetsFolder, std::string& error) {
  // Smooth scaling for every texture, and touches never doubled as mouse clicks.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The desktop finds the window's menu entry and icon by this name (the .desktop file's id).
  // SDL reads it from the environment only; a name the user set stays.
  ::setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    SDL_Quit();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_StopTextInput();  // on by default on desktops
  auto sdl = std::make_unique<Window>();
  sdl->assetsFolder = assetsFolder;
  sdl->window = SDL_CreateWindow("Tenlands", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl->window) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(sdl->window, 480, 270);
  sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // A graphics driver that rasterises on the processor (a virtual display, a remote desktop)
  // costs more than SDL's own software drawing, on a dozen threads: measured 125 % of a core
  // against 78 % for the game scene at 60 frames a second.
  if (sdl->renderer && OnProcessorOpenGl(sdl->renderer)) {
    SDL_DestroyRenderer(sdl->renderer);
    sdl->renderer = nullptr;
  }
  // No graphics driver: drawing in software is slower but still right. On X11 the software picture then
  // goes to the window as it is (shared memory): SDL would otherwise hand it on through that same
  // processor-drawn OpenGL, which doubled the cost. Other systems may have no such way, so they keep SDL's.
  if (!sdl->renderer) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl->renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  sdl->painter = std::make_unique<SdlRenderer>(sdl->renderer, assetsFolder);
  sdl->audio = std::make_unique<SdlAudioOutput>(assetsFolder);
  sdl->clockStart = SDL_GetPerformanceCounter();
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(sdl)));
}

// Defined here because deleting a Window needs its full type, which the header only declares.
SdlPlatform::~SdlPlatform() = default;

AudioOutput& SdlPlatform::Audio() {
  return *window_->audio;
}

bool SdlPlatform::SaveScreenshot(const DrawList& frame, const std::string& file, std::string& error) {
  // The frame is drawn anew at the reference size, so the picture does not depend on the window's
  // size.
  return WriteScreenshot(frame, window_->assetsFolder, file, error);
}

void SdlPlatform::Window::HandleKey(SdlPlatform& owner, const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) {
    bool backquote = std::strcmp(event.text.text, "`") == 0;
    if (backquote && dropBackquoteText) {
      dropBackquoteText = false;
      return;
    }
    if (owner.keyboard_ && owner.keyboard_->WantsText()) owner.keyboard_->TypeText(event.text.text);
    return;
  }
  SDL_Keycode code = event.key.keysym.sym;
  if (code == SDLK_F11 && !event.key.repeat) {
    owner.SetFullscreen(!owner.fullscreen());
    return;
  }
  if (!owner.keyboard_) return;
  // A seed code a friend sent is pasted rather than typed; the field keeps only what it may hold.
  if (code == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) && owner.keyboard_->WantsText()) {
    if (char* pasted = SDL_GetClipboardText()) {
      owner.keyboard_->TypeText(pasted);
      SDL_free(pasted);
    }
    return;
  }
  static const std::pair<SDL_Keycode, Key> kKeys[] = {
      {SDLK_SPACE, Key::Space},  {SDLK_1, Key::Digit1},       {SDLK_2, Key::Digit2},
      {SDLK_3, Key::Digit3},     {SDLK_KP_1, Key::Digit1},    {SDLK_KP_2, Key::Digit2},
      {SDLK_KP_3, Key::Digit3},  {SDLK_ESCAPE, Key::Escape},  {SDLK_BACKQUOTE, Key::Backquote},
      {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},
  };
  for (const auto& [sdl, key] : kKeys)
    if (code == sdl) {
      // Held keys repeat only where repeating means something: erasing and moving through lines.
      if (event.key.repeat && key != Key::Backspace && key != Key::Up && key != Key::Down) return;
      if (key == Key::Backquote) dropBackquoteText = SDL_IsTextInputActive();
      owner.keyboard_->PressKey(key);
      return;
    }
}

Vector2 SdlPlatform::ViewSize() const {
  // Measured in window coordinates, which can be fewer than the drawing pixels on a high-density
  // screen.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlPlatform::fullscreen() const {
  return window_->fullscreen;
}

void SdlPlatform::SetFullscreen(bool on) {
  Window& w = *window_;
  // Switching on twice would otherwise save the display-sized window as the one to go back to.
  if (on == w.fullscreen) return;
  // A borderless window over the whole display rather than the system's full
  // screen mode: without a window manager to obey that request the window
  // kept its size while the game drew for the display's, showing one corner
  // and missing every click. A plain move and resize always happens, and the
  // size the game draws for is the size the window really has.
  if (on) {
    SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
    SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
    // The window's own size stands in if the display's bounds cannot be read.
    SDL_Rect display{0, 0, w.windowed.w, w.windowed.h};
    // A failed index lookup is negative and falls back to display 0.
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w.window)), &display);
    SDL_SetWindowBordered(w.window, SDL_FALSE);
    SDL_SetWindowPosition(w.window, display.x, display.y);
    SDL_SetWindowSize(w.window, display.w, display.h);
    SDL_RaiseWindow(w.window);
  } else {
    SDL_SetWindowBordered(w.window, SDL_TRUE);
    SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
    SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
  }
  w.fullscreen = on;
  // Set directly, so a paused loop redraws without depending on a window event.
  redraw_ = true;
}

double SdlPlatform::FrameInterval() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_->window);
  bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
  return 1.0 / (known ? mode.refresh_rate : 60);
}

void SdlPlatform::WaitForInput(double seconds) {
  // The null pointer leaves the event in the queue for PollEvents. The wait is at least 1 ms: 0.25
  // s gives 250, while 0.0004 s would give 0 and return at once.
  SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

// The flag starts true, so the first call asks for a drawing.
bool SdlPlatform::TakeRedraw() {
  bool redraw = redraw_;
  redraw_ = false;
  return redraw;
}

bool SdlPlatform::PollEvents(std::vector<PointerEvent>& events) {
  bool open = true;
  // Text input only while a field wants it, so keys never type into nothing.
  bool typing = keyboard_ && keyboard_->WantsText();
  if (typing != static_cast<bool>(SDL_IsTextInputActive()))
    typing ? SDL_StartTextInput() : SDL_StopTextInput();
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_->window, &windowW, &windowH);
  Window& sdl = *window_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            if (!sdl.mouseDown && !sdl.fingerDown) events.push_back({PointerEvent::Type::Leave, {}});
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            background_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_DROPFILE:
        if (event.drop.file) {
          std::string path = event.drop.file;
          SDL_free(event.drop.file);
          GiveFile({path.substr(path.find_last_of('/') + 1), path});
        }
        break;
      case SDL_TEXTINPUT:
      case SDL_KEYDOWN:
        sdl.HandleKey(*this, event);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            sdl.fingerDown)
          break;
        sdl.mouseDown = true;
        events.push_back({PointerEvent::Type::Down, sdl.ToReference(event.button.x, event.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !sdl.mouseDown)
          break;
        sdl.mouseDown = false;
        events.push_back({PointerEvent::Type::Up, sdl.ToReference(event.button.x, event.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || sdl.fingerDown) break;
        events.push_back({PointerEvent::Type::Move, sdl.ToReference(event.motion.x, event.motion.y)});
        break;
      case SDL_FINGERDOWN:
        if (sdl.fingerDown || sdl.mouseDown) break;
        sdl.fingerDown = true;
        sdl.finger = event.tfinger.fingerId;
        events.push_back({PointerEvent::Type::Down,
                          sdl.ToReference(event.tfinger.x * windowW, event.tfinger.y * windowH)});
        break;
      case SDL_FINGERMOTION:
        if (!sdl.fingerDown || event.tfinger.fingerId != sdl.finger) break;
        events.push_back({PointerEvent::Type::Move,
                          sdl.ToReference(event.tfinger.x * windowW, event.tfinger.y * windowH)});
        break;
      case SDL_FINGERUP:
        if (!sdl.fingerDown || event.tfinger.fingerId != sdl.finger) break;
        sdl.fingerDown = false;
        events.push_back(
            {PointerEvent::Type::Up, sdl.ToReference(event.tfinger.x * windowW, event.tfinger.y * windowH)});
        events.push_back({PointerEvent::Type::Leave, {}});  // a lifted finger hovers over nothing
        break;
      default:
        break;
    }
  }
  return open;
}

double SdlPlatform::Now() {
  // Subtracted as whole ticks first, because a large counter converted to double could lose its
  // lowest digits.
  return static_cast<double>(SDL_GetPerformanceCounter() - window_->clockStart) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Present(const DrawList& frame) {
  int outputW = 1, outputH = 1;
  // Asked anew for each frame, so the picture follows a resize without any stored size.
  SDL_GetRendererOutputSize(window_->renderer, &outputW, &outputH);
  Letterbox view = Letterbox::Fit(outputW, outputH);
  window_->painter->Draw(frame, {view.x, view.y, view.w, view.h});
  SDL_RenderPresent(window_->renderer);
}

}  // namespace tl
