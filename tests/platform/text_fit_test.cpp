// Every text of the menu and the game fits its box and reads: at each window
// size the game runs at, each text size the settings offer and each language,
// every label on every tab and panel is drawn inside its box, no smaller than
// the screen reads, without a word broken, and clear of its neighbours.
// Measured with the desktop's own font and fitting, without drawing.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/console_game.h"
#include "app/console.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/draw_list.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"

namespace tl {
namespace {

struct Window {
  const char* name;
  float width, height;  // screen units: window points, CSS pixels on a phone
  float readable;       // the least readable text there, as the platform gives it
};
constexpr Window kWindows[] = {{"640 x 480", 640, 480, 10},
                               {"1280 x 720", 1280, 720, 10},
                               {"1920 x 1080", 1920, 1080, 10},
                               {"phone", 844, 390, 11}};
constexpr int kSteps[] = {100, 115, 130};
constexpr const char* kLanguages[] = {"English", "Turkish", "German", "Spanish"};
/// How much of a box's width the desktop's measure may fill, so the browser's fits too.
constexpr float kBrowserShare = 0.97f;
/// Letters of the longest word every box keeps whole at the readable size.
constexpr size_t kLongestUnbrokenWord = 15;

struct Screen {
  std::string name;
  std::vector<std::string> open;  // console lines from the screen before it
};

/// The menu's screens, then the game's, each reached from the one before.
const std::vector<Screen> kMenuScreens = {
    {"menu", {"scene MainMenu", "frame"}},
    {"settings", {"tap SettingsButton", "frame"}},
    {"a seed code refused",
     {"tap BackButton", "tap PlaySeedButton", "type SeedField \"26FM-YB9O\"", "tap SeedPlayButton", "frame"}},
    {"achievements", {"tap SeedBackButton", "tap AchievementsButton", "frame"}},
};
const std::vector<Screen> kGameScreens = {
    {"map", {"scene Sandbox", "set Time.timeScale 1", "set Economy.main.Gold 10246", "run 1"}},
    {"our nation's unit prices", {"tap OurPanelFold", "run 0.2"}},
    {"the guide's word on an ending", {"set Stability.main.doctorCount 5", "run 0.2"}},
    {"economy", {"tap EconomyTab", "run 0.5"}},
    {"a policy's forecast", {"tap AgricultureButton", "forecast"}},
    {"society", {"tap DecideCloseButton", "tap SocietyTab", "run 0.5"}},
    {"the society's history, stability chosen",
     {"tap SocietyHistoryButton", "tap SocietyHistoryFigure2", "run 0.5"}},
    {"military", {"tap SocietyHistoryClose", "tap MilitaryTab", "run 0.5"}},
    {"politicians", {"tap PoliticiansTab", "run 0.5"}},
    {"politicians, second page", {"tap PoliticiansNextPage", "run 0.5"}},
    {"an event's forecast",
     {"tap MapTab", "set @GameEventManager.goldOrMilitaryTime 0.5", "run 1",
      "call @EventSlot[0].OpenUpPanel()", "forecast"}},
    {"the pause panel", {"tap EventsPanelClose", "tap PauseButton", "run 0.2"}},
    {"the end",
     {"scene Sandbox", "run 1", "call UIManager.main.OpenEndGamePanel(\"The land is yours\")", "run 0.5"}},
    {"Corvish taking office",
     {"scene Sandbox", "run 0.5", "call PoliticianCorvish:Politician.CheckForSlots()", "run 0.3"}},
};

class TextFitTest : public test::ConsoleGame {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ConsoleGame::SetUp();
    Time::SetTimeScale(1);
    if (!TTF_WasInit()) {
      ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    painter_ = std::make_unique<SdlRenderer>(renderer_, TENLANDS_SOURCE_ASSETS);
  }

  ~TextFitTest() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    engine_.scene().RemoveAllBut({});
    Settings::Reset();
    Log::TakeNew();
    Time::SetTimeScale(1);
  }

  /// Console lines, each of which must succeed; "forecast" runs paused frames until the open
  /// forecast's gold chart has its lines.
  void Do(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (line == "forecast") {
        ForecastDrawn();
        continue;
      }
      out_.str("");
      ASSERT_TRUE(console_.Execute(line)) << line << ": " << out_.str();
    }
  }

  void ForecastDrawn() {
    auto drawn = [&] {
      for (const char* chart : {"PolicyForecastGoldChart", "EventForecastGoldChart"})
        if (GameObject* o = engine_.scene().Find(chart); o && o->activeInHierarchy())
          if (const LineChart* c = o->GetComponent<LineChart>(); c && c->series.size() >= 2) return true;
      return false;
    };
    // A forecast is worked out in slices of the frames of a paused game.
    Do({"speed 0"});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!drawn() && std::chrono::steady_clock::now() < until) engine_.Frame(1.0f / 60);
    Do({"speed 1"});
    EXPECT_TRUE(drawn()) << "no forecast came up";
  }

  /// Where a measured text's letters lie in its box, as its alignment puts them.
  static ScreenRect Ink(const DrawCommand& c, const SdlRenderer::TextExtent& e) {
    float x = c.dest.x;
    if (c.align == TextAlign::Center) x += (c.dest.w - e.width) / 2;
    if (c.align == TextAlign::Right) x += c.dest.w - e.width;
    return {x, c.dest.y + (c.dest.h - e.height) / 2, e.width, e.height};
  }

  static float Shared(const ScreenRect& a, const ScreenRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
  }

  /// Whether something opaque drawn after the frame's command `index` (and before `before`) hides all
  /// of `ink`.
  static bool Covered(const DrawList& frame, size_t index, const ScreenRect& ink, size_t before = SIZE_MAX) {
    for (size_t i = index + 1; i < frame.commands.size() && i < before; ++i) {
      const DrawCommand& c = frame.commands[i];
      const bool solid =
          c.kind == DrawKind::Picture || c.kind == DrawKind::Rect || c.kind == DrawKind::RoundedRect;
      if (solid && c.color.a >= 0.9f && c.dest.x <= ink.x && c.dest.y <= ink.y &&
          c.dest.x + c.dest.w >= ink.x + ink.w && c.dest.y + c.dest.h >= ink.y + ink.h)
        return true;
    }
    return false;
  }

  /// The label that drew `text` there, for the message.
  std::string NameOf(const DrawCommand& text) {
    for (const Label* label : engine_.scene().FindAll<Label>())
      if (label->text == text.text && label->gameObject()->isWidget) {
        const ScreenRect r = label->gameObject()->screenRect();
        if (std::abs(r.x - text.dest.x) < 1 && std::abs(r.y - text.dest.y) < 1)
          return label->gameObject()->name;
      }
    return "a chart's";
  }

  /// Every fault of the frame's texts, one line each.
  std::vector<std::string> Faults(float least) {
    const DrawList frame = BuildDrawList(engine_.scene());
    struct Measured {
      const DrawCommand* command;
      SdlRenderer::TextExtent extent;
      ScreenRect ink;
    };
    std::vector<Measured> texts;
    std::vector<std::string> faults;
    auto say = [&](const DrawCommand& c, const std::string& what) {
      std::ostringstream s;
      s << NameOf(c) << " \"" << c.text << "\" in [" << c.dest.x << ", " << c.dest.y << ", " << c.dest.w
        << " x " << c.dest.h << "]: " << what;
      faults.push_back(s.str());
    };
    for (size_t i = 0; i < frame.commands.size(); ++i) {
      const DrawCommand& c = frame.commands[i];
      if (c.kind != DrawKind::Text || c.dest.w <= 0 || c.dest.h <= 0) continue;
      // Measured a little narrower than drawn: a browser's letters run a few per cent wider.
      DrawCommand narrower = c;
      narrower.dest.w *= kBrowserShare;
      const SdlRenderer::TextExtent e = painter_->MeasureText(narrower);
      const ScreenRect ink = Ink(c, e);
      if (Covered(frame, i, ink)) continue;  // under a panel opened over it: not seen
      std::ostringstream size;
      size << e.size << " px";
      if (e.size < least - 0.05f)
        say(c, "drawn at " + size.str() + ", under the readable " + std::to_string(least));
      if (e.width > c.dest.w + 1) say(c, "wider than its box at " + size.str());
      if (e.height > c.dest.h + e.size * 0.25f)
        say(c, std::to_string(e.lines) + " lines too tall at " + size.str());
      // A compound longer than any card's column (German has them) may break; a shorter word never.
      if (e.splitWord && e.longestWord <= kLongestUnbrokenWord) say(c, "a word broken at " + size.str());
      texts.push_back({&c, e, ink});
    }
    // Neighbours (boxes side by side, not one laid over another) keep a gap between their letters. The
    // letters take less height than their lines, whose room above and below is left to the neighbour.
    auto letters = [](const Measured& m) {
      ScreenRect r = m.ink;
      const float slack = std::min(r.h / 2, 0.18f * m.extent.size);
      r.y += slack;
      r.h -= 2 * slack;
      return r;
    };
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const Measured &a = texts[i], &b = texts[j];
        const ScreenRect &boxA = a.command->dest, &boxB = b.command->dest;
        const float smaller = std::min(boxA.w * boxA.h, boxB.w * boxB.h);
        if (Shared(boxA, boxB) > smaller * 0.25f) continue;
        const float gap = std::min(a.extent.size, b.extent.size) * 0.2f;
        ScreenRect widened = letters(a), other = letters(b);
        widened.x -= gap;
        widened.w += 2 * gap;
        if (Shared(widened, other) <= 0) continue;
        // A panel drawn between the two over the place where they meet hides the first there.
        const ScreenRect meet{std::max(widened.x, other.x), std::max(widened.y, other.y), 1, 1};
        if (Covered(frame, static_cast<size_t>(a.command - frame.commands.data()), meet,
                    static_cast<size_t>(b.command - frame.commands.data())))
          continue;
        say(*b.command, "runs into \"" + a.command->text + "\"");
      }
    return faults;
  }

  std::unique_ptr<SdlRenderer> painter_;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextFitTest, EveryTextFitsItsBoxAtEveryWindowSizeTextSizeAndLanguage) {
  for (const Window& window : kWindows)
    for (int step : kSteps)
      for (const char* language : kLanguages) {
        const float scale = std::min(window.width / 1920, window.height / 1080);
        const float least = window.readable / scale;
        Settings::SetString("lang", language);
        Settings::SetInt("config", 1);  // past the first start, which would pick the device's language
        Settings::SetInt("text_size", step);
        engine_.SetLeastText(least);
        for (const std::vector<Screen>* screens : {&kMenuScreens, &kGameScreens})
          for (const Screen& screen : *screens) {
            SCOPED_TRACE(screen.name + " at " + window.name + ", " + std::to_string(step) + " %, " +
                         language);
            Do(screen.open);
            Do({"frame"});
            std::vector<std::string> faults = Faults(least);
            std::ostringstream all;
            for (size_t i = 0; i < faults.size() && i < 12; ++i) all << "\n  " << faults[i];
            EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all.str();
          }
      }
}

}  // namespace
}  // namespace tl
