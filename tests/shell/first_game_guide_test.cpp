// Where the first game's guide sits: on every tab, in either language and at
// the largest text size, beside the titles and never over one; its Skip
// button only where there is room for a fingertip around it.

#include "shell/first_game_guide.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/layout.h"
#include "../support/real_game.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/scene.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/sprite_renderer.h"

namespace tl {
namespace {

TEST(FirstGameGuideTest, TheStripNeverCoversATabsTitle) {
  test::TempFolder temp;
  test::OpenRealGame(temp);
  struct Tab {
    const char* button;
    const char* title;
    bool skip;  // the Skip button is on the strip
  };
  const Tab tabs[] = {{"EconomyTab", "EconomyTitle", false},
                      {"SocietyTab", "SocietyTitle", false},
                      {"MilitaryTab", "MilitaryTitle", false},
                      {"PoliticiansTab", "PoliticiansTitle", false},
                      {"MapTab", "OurPanelTitle", true}};
  SilentAudioOutput audio;
  Engine engine(audio);
  std::ostringstream out;
  Console console(engine, out, &audio);
  for (const char* language : {"English", "Turkish"}) {
    for (const std::string& line :
         {std::string("settings set lang \"") + language + "\"", std::string("settings set text_size 130"),
          std::string("scene Sandbox"), std::string("run 0.5")})
      ASSERT_TRUE(console.Execute(line)) << out.str();
    for (const Tab& tab : tabs) {
      SCOPED_TRACE(std::string(tab.button) + " in " + language);
      ASSERT_TRUE(console.Execute(std::string("tap ") + tab.button));
      ASSERT_TRUE(console.Execute("frame"));
      const Scene& scene = engine.scene();
      GameObject* card = scene.Find("GuideCard");
      ASSERT_TRUE(card && card->activeInHierarchy());
      const ScreenRect strip = card->screenRect();
      EXPECT_FALSE(test::SharesArea(strip, scene.Find(tab.title)->screenRect()));
      EXPECT_GE(strip.y, scene.Find("HUD")->screenRect().h) << "under the head-up display";
      EXPECT_LE(strip.y + strip.h, scene.Find("TabBar")->screenRect().y) << "over the tabs";
      EXPECT_EQ(scene.Find("GuideSkipButton")->activeInHierarchy(), tab.skip);
    }
  }
}

TEST(FirstGameGuideTest, OnTheMapTheStripLeavesTheFullChestInSight) {
  test::TempFolder temp;
  test::OpenRealGame(temp);
  SilentAudioOutput audio;
  Engine engine(audio);
  std::ostringstream out;
  Console console(engine, out, &audio);
  // The first step asks for the chest, so it must not hide under the words asking for it.
  for (const char* line : {"settings set lang \"English\"", "scene Sandbox", "run 60"})
    ASSERT_TRUE(console.Execute(line)) << out.str();
  const Scene& scene = engine.scene();
  ASSERT_EQ(out.str().find("error"), std::string::npos) << out.str();
  GameObject* card = scene.Find("GuideCard");
  GameObject* chest = scene.Find("TaxChest");
  const Camera* camera = Camera::Live(scene);
  const SpriteRenderer* picture = chest ? chest->GetComponent<SpriteRenderer>() : nullptr;
  ASSERT_TRUE(card && card->activeInHierarchy() && picture && camera);
  const Vector3 at = chest->position();
  const float halfW = picture->width / 2, halfH = picture->height / 2;  // world units
  const Vector2 topLeft = camera->WorldToScreenPoint({at.x - halfW, at.y + halfH, 0});
  const Vector2 bottomRight = camera->WorldToScreenPoint({at.x + halfW, at.y - halfH, 0});
  const ScreenRect shown{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  EXPECT_FALSE(test::SharesArea(card->screenRect(), shown))
      << "chest at " << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
}

}  // namespace
}  // namespace tl
