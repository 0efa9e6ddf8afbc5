// The game's own scenes drawn in software, the way a screenshot is taken, and
// read back as a player would: each screen and panel shows up where its
// layout puts it, its texts are visible and stay inside their boxes, and the
// map shows whose land is whose. Facts, not whole pictures: art and wording
// may change without breaking these.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "app/console.h"
#include "military/territory.h"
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
#include "runtime/widgets/camera.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/sprite_renderer.h"
#include "services/language/attributes.h"

namespace tl {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

/// A drawn frame at the reference size.
struct Shot {
  std::vector<uint8_t> rgba;
  std::vector<int> At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

int Difference(const std::vector<int>& a, const std::vector<int>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::vector<int> Bytes(const Color& c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

std::string Describe(const ScreenRect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "]";
  return s.str();
}

class SceneScreenshotTest : public ::testing::Test {
 protected:
  SceneScreenshotTest() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterAllTypes();
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, data_.path().string());
    Settings::Open(data_.path().string());
    Settings::SetString("lang", "English");
    Log::SetEcho(false);
    Log::TakeNew();
    Time::SetTimeScale(1);
  }

  void SetUp() override {
    if (!TTF_WasInit()) {
      ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    painter_ = std::make_unique<SdlRenderer>(renderer_, TENLANDS_SOURCE_ASSETS);
  }

  ~SceneScreenshotTest() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Survivors too, with their hooks, so no single instance outlives its engine.
    engine_.scene().RemoveAllBut({});
    Log::TakeNew();
    Time::SetTimeScale(1);
  }

  /// Console lines, each of which must succeed.
  void Do(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::ostringstream out;
      Console console(engine_, out, &audio_);
      ASSERT_TRUE(console.Execute(line)) << line << ": " << out.str();
    }
  }

  Scene& scene() { return engine_.scene(); }

  GameObject* Object(const std::string& name) {
    GameObject* object = scene().Find(name);
    EXPECT_NE(object, nullptr) << "no object " << name;
    return object;
  }

  /// The frame as the player sees it from its second drawing on: the
  /// software renderer draws a picture's first showing straight from the
  /// source, later ones from a copy of the exact size, up to a pixel apart.
  Shot Render(const DrawList& frame) {
    painter_->Draw(frame, {0, 0, kWidth, kHeight});
    painter_->Draw(frame, {0, 0, kWidth, kHeight});
    SDL_RenderFlush(renderer_);
    Shot shot;
    shot.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    SDL_LockSurface(surface_);
    for (int row = 0; row < kHeight; ++row)
      std::copy_n(static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch,
                  kWidth * 4, &shot.rgba[static_cast<size_t>(row) * kWidth * 4]);
    SDL_UnlockSurface(surface_);
    return shot;
  }
  Shot Take() { return Render(BuildDrawList(scene())); }

  /// The widget is wholly on the screen and drawn where its layout puts it:
  /// compared with the same frame drawn without it, its centre changed, a
  /// line just inside each edge changed (its rim or its fill), and nothing
  /// changed a few pixels beyond its edges. Lines, not single pixels, so
  /// fine art and antialiasing do not decide.
  void ExpectBoxDrawn(const std::string& name) {
    SCOPED_TRACE(name);
    GameObject* box = Object(name);
    if (!box) return;
    ASSERT_TRUE(box->activeInHierarchy()) << name << " is not shown";
    ScreenRect r = box->screenRect();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kWidth && r.y + r.h <= kHeight)
        << name << " lies off the screen: " << Describe(r);
    Shot with = Take();
    // Drawn at no size, the widget and its children leave the picture without running any hook.
    float scale = box->scale();
    box->SetScale(0);
    Shot without = Take();
    box->SetScale(scale);
    auto change = [&](const ScreenRect& area) { return Difference(Mean(with, area), Mean(without, area)); };

    EXPECT_GT(change({r.x + r.w / 4, r.y + r.h / 2 - 3, r.w / 2, 6}), 12)
        << "nothing of " << name << " drawn at its centre " << Describe(r);
    // The line `d` pixels inward (negative: outward) from each edge, along its middle half.
    struct Edge {
      const char* where;
      std::function<ScreenRect(float)> line;
    };
    const std::vector<Edge> edges = {
        {"left",
         [&](float d) {
           return ScreenRect{r.x + d, r.y + r.h / 4, 1, r.h / 2};
         }},
        {"right",
         [&](float d) {
           return ScreenRect{r.x + r.w - 1 - d, r.y + r.h / 4, 1, r.h / 2};
         }},
        {"top",
         [&](float d) {
           return ScreenRect{r.x + r.w / 4, r.y + d, r.w / 2, 1};
         }},
        {"bottom",
         [&](float d) {
           return ScreenRect{r.x + r.w / 4, r.y + r.h - 1 - d, r.w / 2, 1};
         }},
    };
    for (const Edge& edge : edges) {
      int inside = 0, beyond = 0;
      for (float d = 1; d <= 14; ++d) inside = std::max(inside, change(edge.line(d)));
      for (float d = -14; d <= -3; ++d) {
        ScreenRect line = edge.line(d);
        if (line.x >= 0 && line.y >= 0 && line.x + line.w <= kWidth && line.y + line.h <= kHeight)
          beyond = std::max(beyond, change(line));
      }
      EXPECT_GT(inside, 12) << "nothing of " << name << " drawn along its " << edge.where << " edge "
                            << Describe(r);
      EXPECT_LT(beyond, 8) << name << " is drawn beyond its " << edge.where << " edge " << Describe(r);
    }
  }

  /// The average colour of a rectangle of the frame.
  static std::vector<int> Mean(const Shot& shot, const ScreenRect& r) {
    long sum[3] = {0, 0, 0}, count = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.y + r.h)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.x + r.w));
           ++x) {
        std::vector<int> p = shot.At(x, y);
        for (int i = 0; i < 3; ++i) sum[i] += p[i];
        ++count;
      }
    if (count == 0) return {0, 0, 0};
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
            static_cast<int>(sum[2] / count)};
  }

  /// Every shown label of the frame: its text is visible (ink of its colour
  /// that stands out from what lies under it) and none of its ink spills out
  /// of its box. `mustShow` labels must have ink; the others may be covered
  /// by something drawn later.
  void ExpectTexts(const std::vector<std::string>& mustShow) {
    DrawList frame = BuildDrawList(scene());
    DrawList textless = frame;
    std::erase_if(textless.commands,
                  [](const DrawCommand& c) { return c.kind == DrawKind::Text && c.dest.w > 0; });
    Shot full = Render(frame), bare = Render(textless);

    // Ink outside every box (with a little room for antialiasing) spills from one of them.
    std::vector<ScreenRect> boxes;
    for (const DrawCommand& c : frame.commands)
      if (c.kind == DrawKind::Text && c.dest.w > 0) boxes.push_back(c.dest);
    const float room = 3;
    auto inAnyBox = [&](int x, int y) {
      for (const ScreenRect& b : boxes)
        if (x >= b.x - room && x <= b.x + b.w + room && y >= b.y - room && y <= b.y + b.h + room) return true;
      return false;
    };
    int spilled = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < kHeight; y += 2)
      for (int x = 0; x < kWidth; x += 2)
        if (Difference(full.At(x, y), bare.At(x, y)) > 90 && !inAnyBox(x, y)) {
          if (spilled++ == 0) firstX = x, firstY = y;
        }
    if (spilled > 0) {
      std::string culprits;
      for (const DrawCommand& c : frame.commands)
        if (c.kind == DrawKind::Text && c.dest.w > 0 && firstX >= c.dest.x - 200 &&
            firstX <= c.dest.x + c.dest.w + 200 && firstY >= c.dest.y - 120 &&
            firstY <= c.dest.y + c.dest.h + 120)
          culprits += "\n  \"" + c.text + "\" in " + Describe(c.dest);
      ADD_FAILURE() << spilled << " sampled pixels of text lie outside every text box, the first at ("
                    << firstX << ", " << firstY << "); texts nearby:" << culprits;
    }

    for (const std::string& name : mustShow) {
      SCOPED_TRACE(name);
      GameObject* object = Object(name);
      if (!object) continue;
      EXPECT_TRUE(object->activeInHierarchy()) << name << " is hidden";
      auto* label = object->GetComponent<Label>();
      ASSERT_NE(label, nullptr) << name << " has no label";
      EXPECT_FALSE(label->text.empty()) << name << " has no text";
      ScreenRect r = object->screenRect();
      auto command = std::find_if(frame.commands.begin(), frame.commands.end(), [&](const DrawCommand& c) {
        return c.kind == DrawKind::Text && c.text == label->text && std::abs(c.dest.x - r.x) < 1 &&
               std::abs(c.dest.y - r.y) < 1;
      });
      ASSERT_NE(command, frame.commands.end()) << name << "'s text is not drawn";
      std::vector<int> ink = Bytes(command->color);
      int seen = 0;
      for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.y + r.h));
           ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.x + r.w));
             ++x)
          if (Difference(full.At(x, y), ink) <= 36 && Difference(full.At(x, y), bare.At(x, y)) > 90) ++seen;
      EXPECT_GT(seen, 20) << "\"" << label->text << "\" is not visible in " << Describe(r);
    }
  }

  /// How tall the ink of a label is: rows of its box that its text changes.
  int InkHeight(const std::string& name) {
    GameObject* object = Object(name);
    if (!object) return 0;
    DrawList frame = BuildDrawList(scene());
    DrawList textless = frame;
    std::erase_if(textless.commands, [](const DrawCommand& c) { return c.kind == DrawKind::Text; });
    Shot full = Render(frame), bare = Render(textless);
    ScreenRect r = object->screenRect();
    int top = -1, bottom = -1;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.y + r.h)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.x + r.w)); ++x)
        if (Difference(full.At(x, y), bare.At(x, y)) > 90) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    return top < 0 ? 0 : bottom - top + 1;
  }

  SilentAudioOutput audio_;
  Engine engine_{audio_};

 private:
  test::TempFolder data_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> painter_;
};

TEST_F(SceneScreenshotTest, EveryRegionOfTheMapSettlesOnTheColourOfWhoseItIs) {
  Do({"scene Sandbox", "run 5"});
  DrawList frame = BuildDrawList(scene());
  Camera* camera = Camera::Live(scene());
  ASSERT_NE(camera, nullptr);
  std::vector<Territory*> territories = scene().FindAll<Territory>();
  ASSERT_FALSE(territories.empty());
  bool sawOwned = false, sawBordering = false, sawFar = false;
  for (Territory* territory : territories) {
    const std::string& name = territory->gameObject()->name;
    SCOPED_TRACE(name);
    const SpriteRenderer* shape = territory->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(shape) << name << " has no region picture";
    Color expected = territory->isOwned           ? Attributes::OurColor
                     : territory->iHaveBorderline ? Attributes::EnemyColor
                                                  : Attributes::EnemyNoBorderColor;
    sawOwned = sawOwned || territory->isOwned;
    sawBordering = sawBordering || (!territory->isOwned && territory->iHaveBorderline);
    sawFar = sawFar || (!territory->isOwned && !territory->iHaveBorderline);

    // The map up to the regions (nothing on top, so panels and walkers do not
    // hide them), drawn with this region's tint as it is, white and black:
    // blending is linear in the tint, so the region shows its colour exactly
    // when the first lies that share of the way from black to white.
    const std::string& picture = shape->sprite.name;
    auto last = std::find_if(frame.commands.rbegin(), frame.commands.rend(), [&](const DrawCommand& c) {
      return c.kind == DrawKind::Picture && c.picture.name == picture;
    });
    ASSERT_NE(last, frame.commands.rend()) << picture << " is not drawn";
    DrawList map;
    map.clear = frame.clear;
    map.commands.assign(frame.commands.begin(), last.base());
    auto tinted = [&](std::optional<Color> tint) {
      DrawList copy = map;
      if (tint) copy.commands.back().color = *tint;
      return Render(copy);
    };
    Shot shown = tinted(std::nullopt), white = tinted(Color::White()), black = tinted(Color{0, 0, 0, 1});

    Vector2 centre = camera->WorldToScreenPoint(territory->gameObject()->position());
    int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < kWidth && y < kHeight) << name << " is off the screen";
    std::vector<int> w = white.At(x, y), k = black.At(x, y), seen = shown.At(x, y);
    ASSERT_GT(Difference(w, k), 60) << "the region picture of " << name << " does not cover its centre";
    std::vector<float> tint = {expected.r, expected.g, expected.b};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(seen[i], k[i] + tint[i] * (w[i] - k[i]), 4)
          << "channel " << i << " at the centre of " << name << " (" << x << ", " << y << ")";
  }
  EXPECT_TRUE(sawOwned && sawBordering && sawFar) << "a new game has land of all three kinds";
}

/// The language and text size a screen is looked at in: as designed, and the longer
/// language at the largest text size, where text must still keep inside its boxes.
struct Look {
  const char* language;
  int textSize;
};
const Look kLooks[] = {{"English", 100}, {"Turkish", 130}};

void Choose(const Look& look) {
  Settings::SetString("lang", look.language);
  Settings::SetInt("config", 1);  // past the first start, which would pick the device's language
  Settings::SetInt("text_size", look.textSize);
}

TEST_F(SceneScreenshotTest, EachTabShowsItsOwnScreen) {
  struct Case {
    std::string tab;
    std::string comesFrom;  // the tab open before, whose picture the new one must replace
    std::vector<std::string> boxes;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"MapTab",
       "EconomyTab",
       {"OurPanel", "HUD", "TabBar", "TaxButton"},
       {"GoldText", "OurPanelTitle", "LeaderNameText"}},
      {"EconomyTab",
       "MapTab",
       {"AgricultureCard", "IndustryCard", "TechnologyCard"},
       {"EconomyTitle", "AgricultureName"}},
      {"SocietyTab",
       "MapTab",
       {"RecruitPanel", "ReportPanel"},
       {"SocietyTitle", "RecruitTitle", "ReportTitle"}},
      {"MilitaryTab",
       "MapTab",
       {"MilitaryForcesPanel", "MilitaryBuildsButton"},
       {"MilitaryTitle", "MilitaryTankCaption"}},
      {"PoliticiansTab",
       "MapTab",
       {"PoliticianSlot0", "PoliticianMiro"},
       {"PoliticiansTitle", "PoliticianMiroName"}},
  };
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.language);
    Choose(look);
    Do({"scene Sandbox", "run 1"});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tab);
      Do({"tap " + c.comesFrom, "run 1", "tap " + c.tab, "run 1"});
      for (const std::string& box : c.boxes) ExpectBoxDrawn(box);
      ExpectTexts(c.texts);
    }
    Do({"tap MapTab", "run 1"});
    ExpectTexts(
        {"PopulationText", "StabilityText", "PowerText", "EconomyTabCaption", "PoliticiansTabCaption"});
  }
}

TEST_F(SceneScreenshotTest, EachPanelOpensWhereItsLayoutSays) {
  struct Case {
    std::string what;
    std::vector<std::string> before;  // from a new game on the map to just before the panel opens
    std::vector<std::string> open;
    std::string box;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"rival details",
       {},
       {"tap C"},
       "EnemyPanel",
       {"EnemyPanelTitle", "TerritoryNameText", "TerritoryPopText"}},
      {"war information",
       {"tap C", "run 0.5"},
       {"call UIManager.main.OpenThisIfIHaveBorder(WarInfoPanel)"},
       "WarInfoPanel",
       {"WarInfoEnemyName", "WarInfoRivalHeader", "WarInfoOurPower", "WarInfoTankCaption"}},
      {"march",
       {"tap C", "run 0.5", "call CombatManager.main.DeclareWar()", "run 0.5"},
       {"tap WarInfoButton"},
       "MarchPanel",
       {"MarchTitle", "MarchTimerText", "MarchRetreatButtonCaption"}},
      {"battle summary",
       {"tap C", "run 0.5", "call CombatManager.main.DeclareWar()", "run 0.5"},
       {"set CombatManager.main.combatTime 0.05", "run 0.5"},
       "BattleEndPanelCard",
       {"WinOrLossText", "WhoDestroyedText", "CasualitiesText", "BattleEndOkCaption"}},
      {"trade",
       {"tap C", "run 0.5", "set C:Trade.tradeOpenOrNot 1"},  // willing, so the Buy button shows
       {"tap EnemyTradeButton"},
       "TradePanel",
       {"TradeTitle", "TradeCountryName", "TradeInfoText", "TradeConfirmButtonCaption"}},
      {"rival country", {}, {"tap RiasCountry"}, "AICountryPanel", {"AICountryName", "AICountryInfo"}},
      {"event",
       {"set @GameEventManager.goldOrMilitaryTime 0.5", "run 1"},
       {"call @EventSlot[0].OpenUpPanel()"},
       "EventsPanelCard",
       {"EventInfoText", "EventPositiveText", "EventAcceptButtonText", "EventDeclineButtonText"}},
      {"building completed",
       {},
       {"call UIManager.main.OpenBuildingCompletedPanel(0, \"The farms are ready\")"},
       "BuildingCompletedPanelCard",
       {"BuildCompletedTitle", "BuildCompletedText", "BuildCompletedOkCaption"}},
      {"end of the game",
       {},
       {"call UIManager.main.OpenEndGamePanel(\"The land is yours\")"},
       "EndGamePanelCard",
       {"EndGameTitle", "EndGameInfo", "EndGameCloseButtonCaption"}},
      {"pause",
       {},
       {"tap PauseButton"},
       "PauseCard",
       {"PauseTitle", "PauseSpeedCaption", "PauseResumeCaption"}},
      {"a policy's details",
       {"tap EconomyTab", "run 0.5"},
       {"tap AgricultureButton"},
       "DecideCard",
       {"DecideLabel", "DecidePrice", "DecideBenefits", "DecideBuyButtonCaption"}},
      {"units to build",
       {"set Economy.main.industryUnlocked true", "tap MilitaryTab", "run 0.5"},
       {"tap MilitaryBuildsButton"},
       "BuildsPanelCard",
       {"BuildsPanelTitle", "OrderTankName", "OrderTankPrice", "OrderAtomicName"}},
      {"engineers",
       {"set Economy.main.industryUnlocked true", "tap MilitaryTab", "run 0.5"},
       {"tap MilitaryEngineerButton"},
       "EngineerPanelCard",
       {"EngineerPanelTitle", "EngineerTankText", "EngineerTankPrice"}},
      {"a seated politician",
       {"set Economy.main.Gold 50000", "tap PoliticiansTab", "run 0.5"},
       {"tap PoliticianKestrinBuy", "run 0.5"},
       "PoliticianSlot0",
       {"PoliticianSlot0Name", "PoliticianSlot0Bonus1"}},
      {"the guide telling of an ending",
       {},
       {"set Stability.main.doctorCount 5", "run 0.2"},
       "GuideCard",
       {"GuideStepText", "GuideProgressText"}},
      {"the guide telling of an ending on a tab",
       {"tap SocietyTab", "run 0.5"},
       {"set Stability.main.stabilityPercentage 15", "run 0.2"},
       "GuideCard",
       {"GuideStepText"}},
      {"decisions",
       {"tap PauseButton", "run 0.2"},
       {"call UIManager.main.OpenThis(DecisionLogPanel)"},
       "DecisionLogCard",
       {"DecisionLogTitle", "DecisionLogEmpty"}},
  };
  for (const Look& look : kLooks)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + " in " + look.language);
      Choose(look);
      Do({"scene Sandbox", "set Time.timeScale 1", "run 1"});  // the pause case stops the clock
      Do(c.before);
      Do(c.open);
      Do({"frame"});
      ExpectBoxDrawn(c.box);
      ExpectTexts(c.texts);
    }
}

TEST_F(SceneScreenshotTest, MenuLoadingAndStoryScreensShowTheirParts) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;  // after the scene is loaded and a frame run
    std::vector<std::string> boxes;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"main menu",
       {"scene MainMenu"},
       {"MainPanel", "NewGameButton"},
       {"ChooseLeaderCaption", "ArmyStrengthsCaption", "NewGameCaption", "SettingsCaption"}},
      {"settings",
       {"scene MainMenu", "frame", "tap SettingsButton"},
       {"SettingsPanel"},
       {"AudioVolumeCaption", "LanguageCaption", "BackCaption"}},
      {"loading", {"scene Loading"}, {"LoadingPanel"}, {"LoadingTitle", "LoadingText"}},
      {"story, first page",
       {"scene MainMenu", "frame", "tap StoryButton"},
       {"StoryPanel", "StoryFrame"},
       {"StoryTitle", "StoryText", "NextCaption"}},
      {"story, last page",
       {"scene MainMenu", "frame", "tap StoryButton", "frame", "tap NextButton", "tap NextButton",
        "tap NextButton", "tap NextButton", "tap NextButton", "tap NextButton", "tap NextButton",
        "tap NextButton", "tap NextButton", "tap NextButton"},
       {"StoryPanel", "StoryFrame", "PreviousButton", "NextButton"},
       {"StoryText", "PreviousCaption", "NextCaption"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Do(c.lines);
    Do({"frame"});
    for (const std::string& box : c.boxes) ExpectBoxDrawn(box);
    ExpectTexts(c.texts);
  }
}

TEST_F(SceneScreenshotTest, TurkishLettersAreDrawn) {
  // Each letter alone, so one missing glyph cannot hide behind the others.
  Do({"settings set lang \"Turkish\"", "scene Sandbox", "run 1"});
  for (const char* letter : {"İ", "ş", "ğ", "ü", "ç", "ö", "ı", "Ş", "Ğ"}) {
    SCOPED_TRACE(letter);
    Do({std::string("set GoldText:Label.text \"") + letter + "\""});
    ExpectTexts({"GoldText"});
  }
  // The Turkish texts of the game screen fit their boxes as the English ones do.
  ExpectTexts({"OurPanelTitle", "MapTabCaption"});
}

TEST_F(SceneScreenshotTest, AtTheLargestTextSizeTextsGrowYetStayInsideTheirBoxes) {
  struct Case {
    std::string what;
    std::vector<std::string> open;
    std::vector<std::string> texts;
    std::string grows;    // a label with room to spare, drawn larger
    std::string oneLine;  // a label near its width: it may grow but not wrap onto a second line
  };
  const std::vector<Case> cases = {
      {"main menu",
       {"scene MainMenu", "frame"},
       {"ChooseLeaderCaption", "NewGameCaption", "SettingsCaption"},
       "NewGameCaption",
       "ChooseLeaderCaption"},
      {"settings",
       {"scene MainMenu", "frame", "tap SettingsButton"},
       {"AudioVolumeCaption", "LanguageCaption", "PaletteCaption", "TextSizeCaption", "BackCaption"},
       "LanguageCaption",
       "TextSizeCaption"},
      {"game",
       {"scene Sandbox", "run 1"},
       {"OurPanelTitle", "MapTabCaption", "GoldText"},
       "MapTabCaption",
       "PoliticiansTabCaption"},
      {"story",
       {"scene MainMenu", "frame", "tap StoryButton"},
       {"StoryTitle", "StoryText", "NextCaption"},
       "StoryText",  // a paragraph: it may take more lines
       "NextCaption"},
      {"pause",
       {"scene Sandbox", "run 1", "tap PauseButton"},
       {"PauseTitle", "PauseSpeedCaption", "PauseTextSizeCaption", "PauseResumeCaption"},
       "PauseSpeedCaption",
       "PauseTextSizeCaption"},
  };
  for (const char* language : {"English", "Turkish"})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + std::string(" in ") + language);
      Settings::SetString("lang", language);
      Settings::SetInt("config", 1);  // past the first start, which would pick the device's language
      Settings::SetInt("text_size", 100);
      Do(c.open);
      Do({"frame"});
      const int designed = InkHeight(c.grows), designedLine = InkHeight(c.oneLine);
      Settings::SetInt("text_size", 130);
      Do(c.open);
      Do({"frame"});
      EXPECT_GT(InkHeight(c.grows), designed * 1.15) << c.grows << " is not drawn larger";
      EXPECT_LT(InkHeight(c.oneLine), designedLine * 1.5) << c.oneLine << " wraps onto a second line";
      EXPECT_EQ(Settings::GetString("lang"), language);
      ExpectTexts(c.texts);
    }
}

}  // namespace
}  // namespace tl
