// A widget's compact layout: taken on a screen whose readable text is large,
// given back on one where it is not, code's own placing left alone in
// between, and a game saved on a phone opening as designed in a window.

#include "runtime/widgets/compact_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/engine_test.h"
#include "../support/temp_folder.h"
#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/snapshot.h"
#include "runtime/widgets/label.h"

namespace tl {
namespace {

constexpr float kPhone = 30.5f;  // the least readable text of a phone, reference pixels
constexpr float kWindow = 11;

class CompactLayoutTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterAllTypes();
  }

  /// A caption at (10, 20), 200 x 40, text 20; compact at (30, 40), 300 x 80, text 32.
  GameObject* Caption(Engine& on) {
    GameObject* object = on.scene().CreateObject("Caption", nullptr);
    object->isWidget = true;
    object->SetOffset({10, 20});
    object->SetSize({200, 40});
    on.scene().AddComponent<Label>(object)->fontSize = 20;
    CompactLayout* compact = on.scene().AddComponent<CompactLayout>(object);
    compact->offset = {30, 40};
    compact->size = {300, 80};
    compact->fontSize = 32;
    on.scene().BringAlive({object});
    return object;
  }

  /// The game scene from today's files, as a phone shows it after a first frame.
  void OpenTheGameOnAPhone() {
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, data_.path().string());
    engine.SetLeastText(kPhone);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox", error)) << error;
    engine.Frame(0.02f);
  }

  static void ExpectPlace(const GameObject& o, Vector2 offset, Vector2 size, float text) {
    EXPECT_FLOAT_EQ(o.rect().offset.x, offset.x);
    EXPECT_FLOAT_EQ(o.rect().offset.y, offset.y);
    EXPECT_FLOAT_EQ(o.rect().size.x, size.x);
    EXPECT_FLOAT_EQ(o.rect().size.y, size.y);
    EXPECT_FLOAT_EQ(o.GetComponent<Label>()->fontSize, text);
  }

  test::TempFolder data_;
};

TEST_F(CompactLayoutTest, TakenOnACompactScreenAndGivenBackOnALargerOne) {
  GameObject* caption = Caption(engine);
  ExpectPlace(*caption, {10, 20}, {200, 40}, 20);
  engine.SetLeastText(kPhone);
  engine.Frame(0.02f);
  ExpectPlace(*caption, {30, 40}, {300, 80}, 32);
  engine.SetLeastText(kWindow);
  engine.Frame(0.02f);
  ExpectPlace(*caption, {10, 20}, {200, 40}, 20);
  // Code places it elsewhere (the guide's strip follows the tabs): it stays where code put it.
  caption->SetOffset({5, 5});
  engine.SetLeastText(kPhone);
  engine.Frame(0.02f);
  ExpectPlace(*caption, {5, 5}, {300, 80}, 32);
}

TEST_F(CompactLayoutTest, AMomentTakenBackOnAnotherKindOfScreenFitsTheScreenOfNow) {
  OpenTheGameOnAPhone();
  std::string error;
  engine.KeepSnapshot(4);        // held while the phone's layout showed
  engine.SetLeastText(kWindow);  // the window grew
  engine.Frame(0.02f);
  const GameObject* panel = engine.scene().Find("PolicyForecastPanel");
  ASSERT_NE(panel, nullptr);
  const Vector2 designed = panel->rect().size;
  ASSERT_TRUE(engine.TakeBack(error)) << error;
  engine.Frame(0.02f);
  panel = engine.scene().Find("PolicyForecastPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rect().size, designed);
  engine.scene().RemoveAllBut({});
}

TEST_F(CompactLayoutTest, AWidgetLeftOutOfTheCompactLayoutIsDrawnAtNoSize) {
  GameObject* caption = Caption(engine);
  caption->GetComponent<CompactLayout>()->shown = false;
  engine.SetLeastText(kPhone);
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(caption->scale(), 0);
  engine.SetLeastText(kWindow);
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(caption->scale(), 1);
}

TEST_F(CompactLayoutTest, AGameSavedOnAPhoneOpensAsDesignedInAWindow) {
  OpenTheGameOnAPhone();
  std::string error;
  const GameObject* panel = engine.scene().Find("PolicyForecastPanel");
  ASSERT_NE(panel, nullptr);
  const Vector2 designed = panel->GetComponent<CompactLayout>()->designedSize.size() == 2
                               ? Vector2{panel->GetComponent<CompactLayout>()->designedSize[0],
                                         panel->GetComponent<CompactLayout>()->designedSize[1]}
                               : Vector2{};
  ASSERT_NE(panel->rect().size.x, designed.x) << "the phone shows the forecast's compact layout";
  const Snapshot saved = Snapshot::Take(engine);

  Engine window(audio);
  window.SetLeastText(kWindow);
  ASSERT_TRUE(Snapshot::Restore(window, saved, error)) << error;
  GameObject* opened = window.scene().Find("PolicyForecastPanel");
  ASSERT_NE(opened, nullptr);
  for (GameObject* o = opened; o; o = o->parent()) o->SetActive(true);  // the forecast opens
  window.Frame(0.02f);
  panel = opened;
  EXPECT_FLOAT_EQ(panel->rect().size.x, designed.x);
  EXPECT_FLOAT_EQ(panel->rect().size.y, designed.y);
  window.scene().RemoveAllBut({});
  engine.scene().RemoveAllBut({});
}

}  // namespace
}  // namespace tl
