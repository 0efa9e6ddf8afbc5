// Start-up in the browser: the page has mounted the lasting store at /data
// and unpacked the assets at /assets before main runs; main opens the first
// scene and hands the loop to the browser, which calls one turn per frame.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autosave.h"
#include "app/console.h"
#include "app/console_overlay.h"
#include "app/game_loop.h"
#include "app/game_transfer.h"
#include "app/key_router.h"
#include "platform/web/web_platform.h"
#include "runtime/component_registry.h"
#include "runtime/device.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/camera.h"
#include "shell/battery_saver.h"
#include "shell/loading_scene.h"

namespace {

using namespace tl;

/// Longest pause between turns of a paused game with a still picture.
constexpr double kIdleWait = 0.1;
/// A turn that comes this much early is still taken: the browser's frames arrive a little unevenly.
constexpr double kFrameSlack = 0.004;

// clang-format off
EM_JS(void, host_store_written, (int savedGame), { Module.host.written(savedGame !== 0); });
EM_JS(void, host_started, (), { Module.host.started(); });
EM_JS(void, host_quit, (), { Module.host.quit(); });
EM_JS(void, host_failed, (const char* message), { Module.host.failed(UTF8ToString(message)); });
// clang-format on

/// Everything a running game holds, alive for as long as the page is open.
struct Game {
  WebPlatform platform;
  Engine engine{platform.Audio()};
  ConsoleOverlay console{engine, &platform};
  KeyRouter keys{engine, console};
  GameLoop loop{platform, engine, console};
  Autosave autosave{engine};
  GameTransfer transfer{engine, platform, &autosave};
  std::ostringstream printed;
  Console tools{engine, printed};  // the page's own console line, for its developer tools and tests
  std::string lastPrinted;
  bool still = false;
  double stillSince = 0;
  double lastTurn = 0;

  Game() {
    engine.SetAfterFrame([this] { autosave.AfterFrame(); });
    loop.SetAutosave(&autosave);
    loop.SetTransfer(&transfer);
  }

  /// One turn of the game; `now` (inside a tap's handler) even if the battery saver would wait.
  void Turn(bool atOnce = false) {
    // Paused and unchanged: turn only when the player does something, or now and then.
    double now = platform.Now();
    if (still && !platform.HasInput() && now - stillSince < kIdleWait) return;
    // The battery saver's frame rate; otherwise every frame the browser gives.
    double shortestTurn = BatterySaver::On() ? 1.0 / BatterySaver::kFramesPerSecond : 0;
    if (!atOnce && now - lastTurn < shortestTurn - kFrameSlack) return;
    lastTurn = now;
    GameLoop::Turn turn = loop.Step(platform.TakeRedraw());
    if (!turn.running) {
      // The menu's Quit: a page cannot close its own tab, so it says the game is left (saved
      // by the loop just now) and offers to start again.
      emscripten_cancel_main_loop();
      host_quit();
      return;
    }
    if (turn.still && !still) stillSince = platform.Now();
    still = turn.still;
  }

  /// The page went out of sight: a game running is paused (true) and saved, and no frames run
  /// until it is seen again.
  bool Hide() {
    bool pause = engine.scene().name() == LoadingScene::nextScene && Time::timeScale() > 0;
    if (pause) Time::SetTimeScale(0);
    platform.WentToBackground();
    still = false;
    Turn(true);
    emscripten_pause_main_loop();
    return pause;
  }
};

std::unique_ptr<Game> game;

void Fail(const std::string& message) {
  std::cerr << "tenlands: " << message << '\n';
  host_failed(message.c_str());
}

}  // namespace

// Called by the page's event handlers.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tl_pointer(int type, float x, float y) {
  if (!game || type < 0 || type > static_cast<int>(PointerEvent::Type::Cancel)) return;
  game->platform.PointerArrived(static_cast<PointerEvent::Type>(type), x, y);
}

/// A turn at once, inside the page's event handler: a tapped name field then
/// asks for the keyboard while the browser still counts it as the player's doing.
EMSCRIPTEN_KEEPALIVE void tl_turn_now() {
  if (game) {
    game->still = false;
    game->Turn(true);
  }
}

/// The page was hidden: the game is paused and saved at once, while the page
/// still runs (a phone may end a hidden page unasked). 1 when it paused a running game.
EMSCRIPTEN_KEEPALIVE int tl_hidden() {
  return game && game->Hide() ? 1 : 0;
}

/// The page is seen again: the frames go on (the game stays paused until the player resumes it).
EMSCRIPTEN_KEEPALIVE void tl_shown() {
  if (game) emscripten_resume_main_loop();
}

/// Saves the game now, before the page reloads into a new release.
EMSCRIPTEN_KEEPALIVE void tl_save() {
  if (game) game->autosave.Save();
}

/// The player picked a file in the browser's picker; the page wrote it at `path`.
EMSCRIPTEN_KEEPALIVE void tl_file_given(const char* name, const char* path) {
  if (game) game->platform.FileArrived(name, path);
}

EMSCRIPTEN_KEEPALIVE int tl_key(const char* code, int repeat) {
  return game && game->platform.KeyArrived(code, repeat != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tl_text(const char* utf8) {
  if (game) game->platform.TextArrived(utf8);
}

/// One console line run on the live game (Module.ccall("tl_console", ...) in
/// the browser's developer tools); what it printed comes back.
EMSCRIPTEN_KEEPALIVE const char* tl_console(const char* line) {
  if (!game) return "";
  game->printed.str("");
  game->tools.Execute(line);
  game->lastPrinted = game->printed.str();
  return game->lastPrinted.c_str();
}

/// Where the named object is on the reference screen: x, y, width, height
/// (a map object as a point, through the live camera); all zero when there is none.
EMSCRIPTEN_KEEPALIVE const float* tl_find(const char* name) {
  static float rect[4];
  GameObject* object = game ? game->engine.scene().Find(name) : nullptr;
  ScreenRect r;
  if (object && object->isWidget) {
    r = object->screenRect();
  } else if (Camera* camera = object ? Camera::Live(game->engine.scene()) : nullptr) {
    Vector2 at = camera->WorldToScreenPoint(object->position());
    r = {at.x, at.y, 0, 0};
  }
  rect[0] = r.x;
  rect[1] = r.y;
  rect[2] = r.w;
  rect[3] = r.h;
  return rect;
}

/// The name of the control a tap at (x, y) on the reference screen would press, or "" for none:
/// the browser check of how far each control reaches beyond what is drawn of it.
EMSCRIPTEN_KEEPALIVE const char* tl_target_at(float x, float y) {
  GameObject* target = game ? game->engine.input().TargetAt({x, y}) : nullptr;
  return target ? target->name.c_str() : "";
}

}  // extern "C"

int main() {
  std::string error;
  std::vector<std::string> scenes;
  try {
    Device::SetRelease(TENLANDS_RELEASE);
    Device::SetCanQuit(false);  // a page cannot close its own tab
    RegisterAllTypes();
    Files::SetRoots("/assets", "/data");
    Files::SetWrittenHook(
        [](const std::string& path) { host_store_written(game && path == game->autosave.path() ? 1 : 0); });
    Settings::Open("/data");
    scenes = SceneLoader::ReadSceneList(error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty() && scenes.empty()) error = "the scene list is empty";
  if (!error.empty()) {
    Fail(error);
    return 1;
  }
  game = std::make_unique<Game>();
  game->engine.SetSceneList(scenes);
  game->platform.ConnectKeyboard(game->keys);
  if (!game->engine.LoadSceneNow(scenes.front(), error)) {
    Fail(error);
    return 1;
  }
  host_started();
  emscripten_set_main_loop([] { game->Turn(); }, 0, false);
  return 0;
}
