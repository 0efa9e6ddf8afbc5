// Start-up: the command line, the folders and settings, the declared types,
// then either a scripted headless run or the windowed game loop.

#define SDL_MAIN_HANDLED  // our own main, on every platform

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_options.h"
#include "app/autosave.h"
#include "app/console.h"
#include "app/console_overlay.h"
#include "app/game_loop.h"
#include "app/game_transfer.h"
#include "app/key_router.h"
#include "app/saved_games.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_platform.h"
#include "runtime/component_registry.h"
#include "runtime/data_folder_lock.h"
#include "runtime/device.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/random.h"
#include "runtime/scene_loader.h"
#include "runtime/settings.h"
#include "shell/battery_saver.h"

namespace {

using namespace tl;

/// As early as our own code can take it: dynamic initialisation, before main.
const std::chrono::steady_clock::time_point kStarted = std::chrono::steady_clock::now();

/// Longest sleep of a paused game with a still picture.
constexpr double kIdleWait = 0.1;

int RunHeadless(const AppOptions& options, const std::vector<std::string>& scenes, std::istream& script) {
  HeadlessPlatform platform(&WriteScreenshot);
  Engine engine(platform.Audio());
  engine.SetSceneList(scenes);
  // The console plays the same game as the window, so it keeps it the same way.
  Autosave autosave(engine);
  Console console(engine, std::cout, &platform.silentAudio(), &platform);
  if (!options.load.empty()) console.LoadFile(options.load);
  console.Run(script);
  autosave.Save();
  return console.errorCount() > 0 ? 1 : 0;
}

int RunWindowed(const AppOptions& options, const std::vector<std::string>& scenes) {
  std::string error;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(options.assetsFolder, error);
  if (!platform) {
    std::cerr << "tenlands: cannot open the window: " << error << '\n';
    return 1;
  }
  Engine engine(platform->Audio());
  engine.SetSceneList(scenes);
  ConsoleOverlay console(engine, platform.get());
  KeyRouter keys(engine, console);
  platform->ConnectKeyboard(keys);
  if (scenes.empty()) {
    std::cerr << "tenlands: the scene list is empty\n";
    return 1;
  }
  if (!engine.LoadSceneNow(scenes.front(), error)) {
    std::cerr << "tenlands: " << error << '\n';
    return 1;
  }

  // Continue and a new game build the game's scene: its file is parsed beside the menu's first
  // frames, so the first of them does not wait for that too.
  std::future<void> parsedAhead = std::async(std::launch::async, [scenes] {
    for (size_t i = 1; i < scenes.size(); ++i) SceneLoader::ParseAhead(scenes[i]);
  });

  Autosave autosave(engine);
  GameTransfer transfer(engine, *platform, &autosave);
  if (!options.load.empty() && !transfer.LoadNow(options.load, error))
    std::cerr << "tenlands: " << error << '\n';
  for (const std::string& file : options.imports)
    platform->GiveFile({std::filesystem::path(file).filename().string(), file});

  GameLoop loop(*platform, engine, console);
  loop.SetAutosave(&autosave);
  loop.SetTransfer(&transfer);
  for (;;) {
    double started = platform->Now();
    GameLoop::Turn turn = loop.Step(platform->TakeRedraw());
    if (!turn.running) break;
    if (turn.presented && options.reportStartup) {
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - kStarted;
      std::cout << "startup: first frame shown after " << took.count() << " ms\n";
      return 0;
    }
    if (turn.still) {
      // Paused and still: sleep until the player does something (or a little
      // while, so anything waiting on real time still comes round).
      platform->WaitForInput(kIdleWait);
      continue;
    }
    // Without vertical sync (a software renderer, a virtual display) the loop would spin a
    // core: no turn comes sooner than the display's next frame, or the battery saver's.
    double shortest = platform->FrameInterval();
    if (BatterySaver::On()) shortest = std::max(shortest, 1.0 / BatterySaver::kFramesPerSecond);
    double spent = platform->Now() - started;
    if (spent < shortest) std::this_thread::sleep_for(std::chrono::duration<double>(shortest - spent));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Device::SetRelease(TENLANDS_RELEASE);
  std::vector<std::string> args(argv, argv + argc);
  AppOptions options;
  std::string error;
  if (!AppOptions::Parse(args, options, error)) {
    std::cerr << "tenlands: " << error << "\n\n" << AppOptions::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << AppOptions::Usage();
    return 0;
  }
  if (!options.script.empty() && !options.headless) {
    std::cerr << "tenlands: --script runs only with --headless\n";
    return 2;
  }
  std::ifstream file;
  std::istream* script = &std::cin;
  if (!options.script.empty() && options.script != "-") {
    std::error_code ec;
    // A folder opens like a file and reads as empty: the run would do nothing and report success.
    if (std::filesystem::is_directory(options.script, ec)) {
      std::cerr << "tenlands: cannot read the script " << options.script << ": it is a folder\n";
      return 2;
    }
    file.open(options.script);
    if (!file) {
      std::cerr << "tenlands: cannot read the script " << options.script << ": " << std::strerror(errno)
                << '\n';
      return 2;
    }
    script = &file;
  }

  DataFolderLock folderLock;
  try {
    RegisterAllTypes();
    Files::SetRoots(options.assetsFolder, options.dataFolder);
    // Before anything of the folder is read: a second copy stops here, having touched nothing.
    if (!folderLock.Take(options.dataFolder, error)) {
      std::cerr << "tenlands: " << error << '\n';
      if (!options.headless) SdlPlatform::TellBeforeWindow("Tenlands is already running", error);
      return 1;
    }
    Settings::Open(options.dataFolder);
  } catch (const std::exception& e) {
    std::cerr << "tenlands: " << e.what() << '\n';
    return 1;
  }
  if (options.seed) Random::Seed(*options.seed);

  std::vector<std::string> scenes = SceneLoader::ReadSceneList(error);
  if (!error.empty()) {
    std::cerr << "tenlands: " << error << '\n';
    // A script names its scenes itself; only the window needs the list to open one.
    if (!options.headless) return 1;
  }
  return options.headless ? RunHeadless(options, scenes, *script) : RunWindowed(options, scenes);
}
