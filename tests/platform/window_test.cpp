// The game binary in a real window on a virtual X server: it opens its first
// scene, draws it, answers the mouse and closes cleanly when asked to.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/screenshot.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/time.h"

extern char** environ;

namespace tl {
namespace {

namespace fs = std::filesystem;

/// The full path of a program on PATH, empty if there is none.
std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

/// Starts `args` with extra environment entries; its output goes to `log` when given.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& log = "") {
  std::vector<std::string> env = extraEnv;
  // The given entries replace inherited ones: other tests in this process choose SDL's dummy drivers.
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& own : extraEnv)
      replaced = replaced || entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!log.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/// Runs a helper program to its end; its exit status, -1 if it could not run.
int RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log) {
  pid_t pid = Start(args, env, log);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Ends a process and collects it; its exit status (-1 when it did not exit by itself after SIGTERM).
int Stop(pid_t pid, std::chrono::seconds patience) {
  if (pid <= 0) return -1;
  ::kill(pid, SIGTERM);
  auto until = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

/// The colours of a 32-bit XWD screen dump, row by row; empty if the file is not one.
std::vector<uint32_t> ReadXwd(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto field = [&](int i) {
    size_t at = static_cast<size_t>(i) * 4;
    return static_cast<uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
  };
  if (bytes.size() < 100) return {};
  uint32_t headerSize = field(0), bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  bool bigEndian = field(7) != 0;
  width = static_cast<int>(field(4));
  height = static_cast<int>(field(5));
  size_t start = headerSize + static_cast<size_t>(colours) * 12;
  if (bitsPerPixel != 32 || start + static_cast<size_t>(bytesPerLine) * height > bytes.size()) return {};
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p =
          &bytes[start + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4];
      uint32_t v = bigEndian ? (p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3])
                             : (p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0]);
      pixels.push_back(v & 0xFFFFFF);
    }
  return pixels;
}

// A display number no X server holds yet, starting from `first`, so parallel
// runs, other tests and a real desktop are left alone.
/// Starts a private X server on a display number it picks itself (-displayfd),
/// so parallel tests, or other runs on the machine, never race for the same one.
/// Its pid, and the display in `display`; -1 when it did not start.
pid_t StartXServer(const std::string& xvfb, const std::string& log, std::string& display) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  pid_t server =
      Start({xvfb, "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
            {}, log);
  close(ends[1]);
  std::string number;
  char c = 0;
  // The server writes the number and a newline once it listens; EOF means it gave up.
  while (server > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (number.empty()) {
    if (server > 0) kill(server, SIGKILL), waitpid(server, nullptr, 0);
    return -1;
  }
  display = ":" + number;
  return server;
}

// A private X server with the game in a window on it. When the server does not
// come up, `serverUp` is false and nothing else was started.
struct WindowedGame {
  std::string display;
  std::vector<std::string> env;
  pid_t server = -1, game = -1;
  bool serverUp = false, shown = false;
};

WindowedGame StartWindowedGame(const std::string& xvfb, const std::string& xwininfo,
                               const test::TempFolder& temp) {
  WindowedGame run;
  run.server = StartXServer(xvfb, temp / "xvfb.log", run.display);
  // The desktop's own libraries (D-Bus, GL) keep a little memory until exit; in a
  // sanitizer build that would turn a clean exit into status 1. Our own leaks are
  // caught by the in-process tests.
  run.env = {"DISPLAY=" + run.display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
             "ASAN_OPTIONS=detect_leaks=0"};
  for (int i = 0; run.server > 0 && i < 100 && !run.serverUp; ++i) {
    run.serverUp = RunTool({xwininfo, "-root"}, run.env, temp / "probe.log") == 0;
    if (!run.serverUp) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!run.serverUp) {
    if (run.server > 0) Stop(run.server, std::chrono::seconds(2));
    return run;
  }
  run.game = Start({TENLANDS_BINARY, "--data-dir", temp / "data"}, run.env, temp / "game.log");
  // A loaded machine (a parallel build, the sanitizers) can take many seconds to map the window.
  for (int i = 0; run.game > 0 && i < 400 && !run.shown; ++i) {
    run.shown = RunTool({xwininfo, "-name", "Tenlands"}, run.env, temp / "window.log") == 0;
    if (!run.shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return run;
}

TEST(WindowTest, TheGameOpensItsFirstSceneInAWindowAndClosesCleanly) {
  std::string xvfb = OnPath("Xvfb"), xwininfo = OnPath("xwininfo"), xwd = OnPath("xwd"),
              xdotool = OnPath("xdotool");
  if (xvfb.empty() || xwininfo.empty() || xwd.empty())
    GTEST_SKIP() << "the window test needs Xvfb, xwininfo and xwd (Debian: xvfb x11-utils x11-apps)";
  test::TempFolder temp;
  WindowedGame run = StartWindowedGame(xvfb, xwininfo, temp);
  if (!run.serverUp) GTEST_SKIP() << "Xvfb did not start on " << run.display;
  ASSERT_GT(run.game, 0);
  const std::vector<std::string>& env = run.env;
  pid_t server = run.server, game = run.game;
  bool shown = run.shown;
  std::ifstream gameLog(temp / "game.log");
  std::string gameOutput((std::istreambuf_iterator<char>(gameLog)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(shown) << "no window named Tenlands; the game said:\n" << gameOutput;
  // The screen holds a drawn scene, not an empty or one-colour window. A busy
  // machine may take a while for the first frames, so look more than once.
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::set<uint32_t> colours;
  for (int i = 0; i < 50 && colours.size() <= 50u; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(RunTool({xwd, "-root", "-silent", "-out", temp / "screen.xwd"}, env, temp / "xwd.log"), 0);
    pixels = ReadXwd(temp / "screen.xwd", width, height);
    ASSERT_EQ(pixels.size(), 1280u * 720u) << width << "x" << height;
    colours = std::set<uint32_t>(pixels.begin(), pixels.end());
  }
  EXPECT_GT(colours.size(), 50u) << "the window shows next to nothing";

  // The mouse reaches the game (a move and a click on the middle of the screen) without harm.
  if (!xdotool.empty()) {
    RunTool({xdotool, "mousemove", "640", "360", "click", "1"}, env, temp / "mouse.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "the game ended after a click";
  }
  // Asked to quit as a desktop asks, the game leaves its loop and reports success.
  EXPECT_EQ(Stop(game, std::chrono::seconds(10)), 0);
  Stop(server, std::chrono::seconds(5));
}

/// A scene of the game as the headless build draws it, for the window test to
/// compare against: where its widgets lie and what colour each point shows.
struct SceneLook {
  std::vector<uint8_t> rgba;  // 1920 x 1080 reference pixels
  std::map<std::string, ScreenRect> rects;
  uint32_t At(float x, float y) const {
    size_t i = (static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 4;
    return static_cast<uint32_t>(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
  }
};

SceneLook LookOf(const std::string& scene, const std::vector<std::string>& widgets, const std::string& data) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  RegisterAllTypes();
  Files::SetRoots(TENLANDS_SOURCE_ASSETS, data);
  Settings::Open(data);
  Log::SetEcho(false);
  SceneLook look;
  SilentAudioOutput audio;
  std::string error;
  {
    Engine engine(audio);
    EXPECT_TRUE(engine.LoadSceneNow(scene, error)) << error;
    for (int i = 0; i < 64; ++i) engine.Frame(1.0f / 64);
    for (const std::string& name : widgets)
      if (GameObject* object = engine.scene().Find(name)) look.rects[name] = object->screenRect();
    EXPECT_TRUE(RenderFrame(BuildDrawList(engine.scene()), TENLANDS_SOURCE_ASSETS, look.rgba, error))
        << error;
    engine.scene().RemoveAllBut({});
  }
  Settings::Reset();
  Time::SetTimeScale(1);
  Log::TakeNew();
  return look;
}

/// `Key: value` from a tool's output, -1 when missing.
int ToolField(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    size_t at = line.find(key + ":");
    if (at != std::string::npos) return std::atoi(line.c_str() + at + key.size() + 1);
  }
  return -1;
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  int d = 0;
  for (int shift : {16, 8, 0})
    d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return d <= tolerance;
}

TEST(WindowTest, APlayerStartsANewGameWithTheMouse) {
  std::string xvfb = OnPath("Xvfb"), xwininfo = OnPath("xwininfo"), xwd = OnPath("xwd"),
              xdotool = OnPath("xdotool");
  if (xvfb.empty() || xwininfo.empty() || xwd.empty() || xdotool.empty())
    GTEST_SKIP()
        << "playing in a window needs Xvfb, xwininfo, xwd and xdotool (Debian: xvfb x11-utils x11-apps "
           "xdotool)";
  test::TempFolder temp;
  // What the menu and the game screen look like, drawn here the way the game draws them.
  SceneLook menu = LookOf("MainMenu", {"NewGameButton"}, temp / "look");
  SceneLook game = LookOf("Sandbox", {"HUD", "TabBar"}, temp / "look");
  ASSERT_TRUE(menu.rects.count("NewGameButton") && game.rects.count("HUD") && game.rects.count("TabBar"));

  WindowedGame run = StartWindowedGame(xvfb, xwininfo, temp);
  if (!run.serverUp) GTEST_SKIP() << "Xvfb did not start on " << run.display;
  ASSERT_GT(run.game, 0);
  const std::vector<std::string>& env = run.env;
  pid_t server = run.server, player = run.game;
  ASSERT_TRUE(run.shown) << "no window named Tenlands";
  int left = ToolField(temp / "window.log", "Absolute upper-left X"),
      top = ToolField(temp / "window.log", "Absolute upper-left Y"),
      width = ToolField(temp / "window.log", "Width"), height = ToolField(temp / "window.log", "Height");
  ASSERT_TRUE(left >= 0 && top >= 0 && width > 0 && height > 0);
  Letterbox box = Letterbox::Fit(width, height);
  auto onScreen = [&](Vector2 reference) {
    return std::pair<int, int>{left + box.x + static_cast<int>(reference.x * box.scale()),
                               top + box.y + static_cast<int>(reference.y * box.scale())};
  };
  // Share of points along the game's HUD and tab bar that the screen shows in the game's colours;
  // only points where the game and the menu look clearly different tell them apart.
  int telling = 0;
  auto gameShare = [&](const std::string& shot) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = ReadXwd(shot, w, h);
    if (pixels.empty()) return 0.0;
    int matches = 0;
    telling = 0;
    for (const char* bar : {"HUD", "TabBar"}) {
      const ScreenRect& r = game.rects.at(bar);
      for (int i = 1; i < 40; ++i) {
        Vector2 p{r.x + r.w * i / 40, r.y + r.h * 0.15f};
        auto [x, y] = onScreen(p);
        if (x >= w || y >= h || Near(game.At(p.x, p.y), menu.At(p.x, p.y), 60)) continue;
        ++telling;
        if (Near(pixels[static_cast<size_t>(y) * w + x], game.At(p.x, p.y), 40)) ++matches;
      }
    }
    return telling ? static_cast<double>(matches) / telling : 0.0;
  };

  // The menu is on screen once its first frames are drawn; a busy machine may take a while.
  auto drawn = [&](const std::string& shot) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = ReadXwd(shot, w, h);
    return std::set<uint32_t>(pixels.begin(), pixels.end()).size() > 50u;
  };
  bool menuDrawn = false;
  for (int i = 0; i < 50 && !menuDrawn; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(RunTool({xwd, "-root", "-silent", "-out", temp / "menu.xwd"}, env, temp / "xwd.log"), 0);
    menuDrawn = drawn(temp / "menu.xwd");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // and ready to take the click
  ASSERT_EQ(RunTool({xwd, "-root", "-silent", "-out", temp / "menu.xwd"}, env, temp / "xwd.log"), 0);
  EXPECT_LT(gameShare(temp / "menu.xwd"), 0.2) << "the game screen shows before any click";
  ASSERT_GE(telling, 10) << "the menu and the game look too much alike along the game's bars to tell apart";

  auto [x, y] = onScreen(menu.rects.at("NewGameButton").Center());
  ASSERT_EQ(RunTool({xdotool, "mousemove", std::to_string(x), std::to_string(y)}, env, temp / "mouse.log"),
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(RunTool({xdotool, "click", "1"}, env, temp / "mouse.log"), 0);
  // Through the loading screen (two seconds of game time) into the game.
  double share = 0;
  for (int i = 0; i < 120 && share < 0.8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (RunTool({xwd, "-root", "-silent", "-out", temp / "game.xwd"}, env, temp / "xwd.log") == 0)
      share = gameShare(temp / "game.xwd");
  }
  std::ifstream gameLog(temp / "game.log");
  std::string gameOutput((std::istreambuf_iterator<char>(gameLog)), std::istreambuf_iterator<char>());
  EXPECT_GE(share, 0.8) << "the game screen did not come after a click on the new-game button at (" << x
                        << ", " << y << "); the game said:\n"
                        << gameOutput;
  EXPECT_EQ(Stop(player, std::chrono::seconds(10)), 0);
  Stop(server, std::chrono::seconds(5));
}

/// Share of a grid of points over the reference screen where a window dump shows
/// `look`, drawn letterboxed in the window's size; points where `other` looks
/// much the same are left out, as they cannot tell the two apart.
double ShareShowing(const std::vector<uint32_t>& pixels, int w, int h, const SceneLook& look,
                    const SceneLook& other) {
  if (pixels.empty()) return 0;
  Letterbox box = Letterbox::Fit(w, h);
  int telling = 0, matches = 0;
  for (int i = 1; i < 32; ++i)
    for (int j = 1; j < 18; ++j) {
      Vector2 p{1920.0f * i / 32, 1080.0f * j / 18};
      if (Near(look.At(p.x, p.y), other.At(p.x, p.y), 60)) continue;
      int x = box.x + static_cast<int>(p.x * box.scale()), y = box.y + static_cast<int>(p.y * box.scale());
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      ++telling;
      if (Near(pixels[static_cast<size_t>(y) * w + x], look.At(p.x, p.y), 48)) ++matches;
    }
  return telling >= 20 ? static_cast<double>(matches) / telling : 0;
}

TEST(WindowTest, FullScreenFromASmallWindowAndBackKeepsThePictureAndTheClicksRight) {
  std::string xvfb = OnPath("Xvfb"), xwininfo = OnPath("xwininfo"), xwd = OnPath("xwd"),
              xdotool = OnPath("xdotool");
  if (xvfb.empty() || xwininfo.empty() || xwd.empty() || xdotool.empty())
    GTEST_SKIP() << "full screen in a window needs Xvfb, xwininfo, xwd and xdotool (Debian: xvfb x11-utils "
                    "x11-apps xdotool)";
  test::TempFolder temp;
  SceneLook menu = LookOf("MainMenu", {"NewGameButton"}, temp / "look");
  SceneLook game = LookOf("Sandbox", {}, temp / "look");
  ASSERT_TRUE(menu.rects.count("NewGameButton"));

  // A plain X server with no window manager, as the player's was.
  WindowedGame run = StartWindowedGame(xvfb, xwininfo, temp);
  if (!run.serverUp) GTEST_SKIP() << "Xvfb did not start on " << run.display;
  ASSERT_GT(run.game, 0);
  ASSERT_TRUE(run.shown) << "no window named Tenlands";
  const std::vector<std::string>& env = run.env;
  auto windowField = [&](const std::string& key) {
    RunTool({xwininfo, "-name", "Tenlands"}, env, temp / "window.log");
    return ToolField(temp / "window.log", key);
  };
  // The window as the screen shows it now, and how much of it is the scene `look`.
  auto showing = [&](const SceneLook& look, const SceneLook& other) {
    int w = 0, h = 0;
    if (RunTool({xwd, "-name", "Tenlands", "-silent", "-out", temp / "window.xwd"}, env, temp / "xwd.log") !=
        0)
      return 0.0;
    std::vector<uint32_t> pixels = ReadXwd(temp / "window.xwd", w, h);
    return ShareShowing(pixels, w, h, look, other);
  };
  // Waits (a busy machine is slow) until the window has the width and shows the scene.
  auto settles = [&](int width, const SceneLook& look, const SceneLook& other) {
    double share = 0;
    for (int i = 0; i < 60 && (windowField("Width") != width || share < 0.8); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      share = showing(look, other);
    }
    return share;
  };

  ASSERT_GE(settles(1280, menu, game), 0.8) << "the menu never showed";
  ASSERT_EQ(
      RunTool({xdotool, "search", "--name", "Tenlands", "windowsize", "640", "480"}, env, temp / "size.log"),
      0);
  EXPECT_GE(settles(640, menu, game), 0.8) << "the 640 x 480 window does not show the whole menu";
  RunTool({xdotool, "mousemove", "320", "240"}, env, temp / "mouse.log");
  for (int width : {1280, 640}) {
    ASSERT_EQ(RunTool({xdotool, "key", "F11"}, env, temp / "key.log"), 0);
    EXPECT_GE(settles(width, menu, game), 0.8)
        << "after F11 the " << width << " wide window shows a wrong picture";
    EXPECT_EQ(windowField("Width"), width);
  }

  // A click lands where the picture shows the new-game button.
  int left = windowField("Absolute upper-left X"), top = windowField("Absolute upper-left Y");
  Letterbox box = Letterbox::Fit(windowField("Width"), windowField("Height"));
  Vector2 button = menu.rects.at("NewGameButton").Center();
  int x = left + box.x + static_cast<int>(button.x * box.scale());
  int y = top + box.y + static_cast<int>(button.y * box.scale());
  RunTool({xdotool, "mousemove", std::to_string(x), std::to_string(y)}, env, temp / "mouse.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RunTool({xdotool, "click", "1"}, env, temp / "mouse.log");
  double share = 0;
  for (int i = 0; i < 120 && share < 0.6; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    share = showing(game, menu);
  }
  EXPECT_GE(share, 0.6) << "the click on the new-game button at (" << x << ", " << y
                        << ") did not start a game";
  EXPECT_EQ(Stop(run.game, std::chrono::seconds(10)), 0);
  Stop(run.server, std::chrono::seconds(5));
}

TEST(WindowTest, AGameClosedAndStartedAgainContinuesAsItWasLeft) {
  std::string xvfb = OnPath("Xvfb"), xwininfo = OnPath("xwininfo"), xwd = OnPath("xwd"),
              xdotool = OnPath("xdotool");
  if (xvfb.empty() || xwininfo.empty() || xwd.empty() || xdotool.empty())
    GTEST_SKIP() << "continuing in a window needs Xvfb, xwininfo, xwd and xdotool (Debian: xvfb x11-utils "
                    "x11-apps xdotool)";
  test::TempFolder temp;
  SceneLook menu = LookOf("MainMenu", {"NewGameButton", "ContinueButton"}, temp / "look");
  SceneLook game = LookOf("Sandbox", {"PauseButton", "PauseSpeed3"}, temp / "look");
  ASSERT_TRUE(menu.rects.count("ContinueButton") && game.rects.count("PauseButton") &&
              game.rects.count("PauseSpeed3"));

  WindowedGame run = StartWindowedGame(xvfb, xwininfo, temp);
  if (!run.serverUp) GTEST_SKIP() << "Xvfb did not start on " << run.display;
  ASSERT_GT(run.game, 0);
  ASSERT_TRUE(run.shown) << "no window named Tenlands";
  const std::vector<std::string>& env = run.env;
  auto field = [&](const std::string& key) {
    RunTool({xwininfo, "-name", "Tenlands"}, env, temp / "window.log");
    return ToolField(temp / "window.log", key);
  };
  auto dump = [&](const std::string& name, int& w, int& h) {
    std::vector<uint32_t> pixels;
    if (RunTool({xwd, "-name", "Tenlands", "-silent", "-out", temp / name}, env, temp / "xwd.log") == 0)
      pixels = ReadXwd(temp / name, w, h);
    return pixels;
  };
  auto showing = [&](const SceneLook& look, const SceneLook& other) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = dump("window.xwd", w, h);
    return ShareShowing(pixels, w, h, look, other);
  };
  auto waitFor = [&](const SceneLook& look, const SceneLook& other, double share) {
    double seen = 0;
    for (int i = 0; i < 120 && seen < share; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      seen = showing(look, other);
    }
    return seen;
  };
  auto click = [&](Vector2 reference) {
    Letterbox box = Letterbox::Fit(field("Width"), field("Height"));
    int x = field("Absolute upper-left X") + box.x + static_cast<int>(reference.x * box.scale());
    int y = field("Absolute upper-left Y") + box.y + static_cast<int>(reference.y * box.scale());
    RunTool({xdotool, "mousemove", std::to_string(x), std::to_string(y)}, env, temp / "mouse.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RunTool({xdotool, "click", "1"}, env, temp / "mouse.log");
  };

  // A new game, played for a minute (at triple speed), paused and closed.
  ASSERT_GE(waitFor(menu, game, 0.8), 0.8) << "the menu never showed";
  click(menu.rects.at("NewGameButton").Center());
  ASSERT_GE(waitFor(game, menu, 0.6), 0.6) << "the game did not start";
  click(game.rects.at("PauseButton").Center());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  click(game.rects.at("PauseSpeed3").Center());
  std::this_thread::sleep_for(std::chrono::seconds(20));
  click(game.rects.at("PauseButton").Center());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  int w = 0, h = 0;
  const std::vector<uint32_t> left = dump("left.xwd", w, h);
  ASSERT_EQ(left.size(), static_cast<size_t>(w) * h);
  EXPECT_EQ(Stop(run.game, std::chrono::seconds(10)), 0);

  // Started again: the menu offers the game, and Continue shows it exactly as it was left.
  pid_t again = Start({TENLANDS_BINARY, "--data-dir", temp / "data"}, env, temp / "again.log");
  ASSERT_GT(again, 0);
  bool shown = false;
  for (int i = 0; i < 400 && !shown; ++i) {
    shown = RunTool({xwininfo, "-name", "Tenlands"}, env, temp / "window.log") == 0;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(shown);
  ASSERT_GE(waitFor(menu, game, 0.7), 0.7) << "the menu never showed again";
  int mw = 0, mh = 0;
  std::vector<uint32_t> offered = dump("menu.xwd", mw, mh);
  Letterbox box = Letterbox::Fit(mw, mh);
  const ScreenRect& button = menu.rects.at("ContinueButton");
  int differs = 0, points = 0;
  for (int i = 1; i < 10; ++i, ++points) {
    Vector2 p{button.x + button.w * i / 10, button.y + button.h * 0.3f};
    int x = box.x + static_cast<int>(p.x * box.scale()), y = box.y + static_cast<int>(p.y * box.scale());
    if (x < mw && y < mh && !Near(offered[static_cast<size_t>(y) * mw + x], menu.At(p.x, p.y), 60)) ++differs;
  }
  EXPECT_GE(differs, points / 2) << "no Continue button where the menu keeps it";
  click(button.Center());
  double same = 0;
  std::vector<uint32_t> continued;
  for (int i = 0; i < 80 && same < 0.97; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    int cw = 0, ch = 0;
    continued = dump("continued.xwd", cw, ch);
    if (cw != w || ch != h || continued.size() != left.size()) continue;
    size_t alike = 0;
    for (size_t k = 0; k < left.size(); ++k) alike += Near(left[k], continued[k], 24);
    same = static_cast<double>(alike) / static_cast<double>(left.size());
  }
  std::ifstream log(temp / "again.log");
  std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_GE(same, 0.97) << "the continued game does not look as it was left; the game said:\n" << output;
  EXPECT_EQ(Stop(again, std::chrono::seconds(10)), 0);
  Stop(run.server, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tl
