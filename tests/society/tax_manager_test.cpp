/*
 * Plays a tax chest through its whole cycle: it waits on a timer, fills and drops, pays gold per
 * tap, then falls away and is parked until the next filling. The fixture puts the chest's picture,
 * body, shape, logic and screen on one object and wires the button, label and popups to them. Each
 * test calls Begin() before it drives the chest, either by running frames or by calling the
 * chest's methods directly. Gold, sounds and notices are read back through the society fixture and
 * the notice log.
 */
#include "society/tax_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../society/society_fixture.h"
#include "runtime/animator.h"
#include "runtime/particle_system.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/sprite_renderer.h"
#include "screen/tax_screen.h"

namespace tl {
namespace {

// A power of two, so frame times add up in a float without rounding and waits can be counted in
// whole frames: 5 s is exactly 320.
constexpr float kFrame = 1.f / 64;
constexpr Color kButtonColour{0.8f, 0.7f, 0.2f, 1};

/// A chest 3 units above a wide ground (its top at y 0.5), so a landed chest rests at y 1.
class TaxManagerTest : public SocietyFixture {
 protected:
  void SetUp() override {
    SocietyFixture::SetUp();
    stability = Add<Stability>(Make("SocietyManager", nullptr, false));

    GameObject* ground = Make("Ground");
    scene().AddComponent<BoxCollider2D>(ground)->width = 10;

    chestObject = Make("TaxChest");
    chestObject->SetPosition({0, 3, 0});
    picture = Add<SpriteRenderer>(chestObject);
    scene().AddComponent<RigidBody2D>(chestObject)->SetBodyType(BodyType::Static);
    scene().AddComponent<BoxCollider2D>(chestObject);
    chest = Add<TaxManager>(chestObject);
    screen = Add<TaxScreen>(chestObject);
    screen->emptyChest = Sprite{"map/chest_empty"};
    screen->fullChest = Sprite{"map/chest_full"};
    // Equal ends make every drawn wait 5 s, which the frame counts below rely on. A test that
    // wants a spread sets its own range.
    chest->minTaxTimer = chest->maxTaxTimer = 5;
    // Holds for the first filling alone; closing a filling draws a new count.
    chest->maxCollect = 3;
    chest->groundParticle = Add<ParticleSystem>("GroundDust");
    chest->goldParticle = Add<ParticleSystem>("GoldBurst");

    button = Add<Button>("TaxButton");
    buttonImage = Add<Image>(button->gameObject());
    buttonImage->color = kButtonColour;
    animator = Add<Animator>(button->gameObject());
    screen->taxButton = button;
    screen->collectablesText = AddLabel("CollectablesText");

    screen->placeHolder = Make("GoldPopupAnchor");
    screen->placeHolder->SetPosition({4, 6, 0});
    screen->goldInfoParent = Make("GoldPopups");
    // The popup template is a hidden child of the same parent that receives the copies, which is
    // why Popups() has to leave it out.
    screen->goldInfoObject = Make("GoldPopup", screen->goldInfoParent.get(), false);
    AddLabel("GoldPopupText", screen->goldInfoObject.get())->text = "+5 gold";
  }

  // Uses up one frame of the first wait, and empties the list of heard sounds so that later checks
  // see just what the test caused.
  void Begin() {
    BringAlive();
    Frame(kFrame);
    Heard();
  }

  /// Runs frames of 1/64 s until `seconds` of game time have passed.
  void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

  std::vector<GameObject*> Popups() {
    std::vector<GameObject*> copies;
    for (GameObject* child : screen->goldInfoParent->children())
      if (child != screen->goldInfoObject.get()) copies.push_back(child);
    return copies;
  }

  RigidBody2D* body() { return chestObject->GetComponent<RigidBody2D>(); }
  BoxCollider2D* box() { return chestObject->GetComponent<BoxCollider2D>(); }

  Stability* stability = nullptr;
  GameObject* chestObject = nullptr;
  SpriteRenderer* picture = nullptr;
  TaxManager* chest = nullptr;
  TaxScreen* screen = nullptr;
  Button* button = nullptr;
  Image* buttonImage = nullptr;
  Animator* animator = nullptr;
};

TEST_F(TaxManagerTest, AFillingDropsTheChestPaysPerTapAndLetsItFallAway) {
  Begin();
  // Waiting: empty, quiet, no shape to tap, the chest where the scene put it.
  EXPECT_FALSE(chest->canBeCollected);
  EXPECT_EQ(screen->collectablesText->text, "no taxes");
  EXPECT_EQ(picture->sprite, screen->emptyChest);
  EXPECT_FALSE(animator->GetBool("play"));
  EXPECT_FALSE(box()->enabled());
  buttonImage->color = Color::Red();  // whatever dimmed it meanwhile

  // 319 frames, which with the one in Begin() make the 320 of a 5 s wait.
  Run(5 - kFrame);
  ASSERT_TRUE(chest->canBeCollected);
  // An endless timer keeps a full chest from filling again while it waits for taps.
  EXPECT_TRUE(std::isinf(chest->timer));
  EXPECT_EQ(screen->collectablesText->text, "3/3");  // the first filling's taps come from the scene
  EXPECT_EQ(picture->sprite, screen->fullChest);
  EXPECT_TRUE(animator->GetBool("play"));
  EXPECT_EQ(buttonImage->color, kButtonColour);
  EXPECT_TRUE(box()->enabled());
  EXPECT_EQ(body()->bodyType(), BodyType::Dynamic);

  Run(1);  // it falls onto the ground and raises dust
  EXPECT_NEAR(chestObject->position().y, 1, 0.05);
  EXPECT_TRUE(chest->groundParticle->isPlaying());

  chest->SetTaxes(15);
  // The landing check allows 0.05, far looser than the hop check below, so the hop is measured
  // from the height really reached.
  const float restingY = chestObject->position().y;
  chest->Tapped();
  // The economy starts with 1000 gold and each tap adds the 15 set above.
  EXPECT_FLOAT_EQ(economy->Gold(), 1015);
  EXPECT_FLOAT_EQ(chest->collectNumber, 2);
  EXPECT_EQ(Heard(), std::vector<std::string>{"Coin"});
  EXPECT_TRUE(chest->goldParticle->isPlaying());
  EXPECT_NEAR(chestObject->position().y, restingY + 0.2f, 1e-4);
  std::vector<GameObject*> popups = Popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_TRUE(popups[0]->activeInHierarchy());
  EXPECT_EQ(popups[0]->GetComponentInChildren<Label>()->text, "+15 gold");
  // Popups appear up to 1 unit to either side of the anchor at x 4, at its height.
  EXPECT_GE(popups[0]->position().x, 3);
  EXPECT_LE(popups[0]->position().x, 5);
  EXPECT_FLOAT_EQ(popups[0]->position().y, 6);
  // The tap lowers the count at once, but the label is rewritten by the next frame.
  Frame(kFrame);
  EXPECT_EQ(screen->collectablesText->text, "2/3");

  chest->Tapped();
  chest->Tapped();
  EXPECT_FLOAT_EQ(economy->Gold(), 1045);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Coin", "Coin"}));
  EXPECT_TRUE(chest->canBeCollected);  // the last tap leaves it full until the next frame
  Frame(kFrame);
  EXPECT_FALSE(chest->canBeCollected);
  // The display ran before the filling was closed, so this frame still shows it full.
  EXPECT_EQ(screen->collectablesText->text, "0/3");
  EXPECT_EQ(picture->sprite, screen->fullChest);
  EXPECT_FLOAT_EQ(chest->timer, 5);
  EXPECT_GE(chest->maxCollect, 30);  // stability 30 draws 30 to 69
  EXPECT_LT(chest->maxCollect, 70);
  EXPECT_EQ(chest->collectNumber, chest->maxCollect);
  EXPECT_FALSE(box()->enabled());
  Frame(kFrame);
  EXPECT_EQ(screen->collectablesText->text, "no taxes");
  EXPECT_EQ(picture->sprite, screen->emptyChest);
  EXPECT_FALSE(animator->GetBool("play"));

  // Without its shape it drops through the ground and is parked out of view.
  Run(3);
  EXPECT_EQ(chestObject->position(), (Vector3{-10, -10, 0}));
  EXPECT_EQ(body()->bodyType(), BodyType::Static);
  // A static body is not moved by gravity, so the parked chest must stay exactly where it was put.
  Run(0.5f);
  EXPECT_EQ(chestObject->position(), (Vector3{-10, -10, 0}));

  chest->Tapped();
  EXPECT_EQ(NoticeLog::TakeNew(), std::vector<std::string>{"nothing to collect"});
  EXPECT_FLOAT_EQ(economy->Gold(), 1045);
  EXPECT_TRUE(Heard().empty());

  // The next filling drops it from the start again.
  Run(1.5f);
  ASSERT_TRUE(chest->canBeCollected);
  EXPECT_GT(chestObject->position().y, 2.9f);
  EXPECT_EQ(body()->bodyType(), BodyType::Dynamic);
}

TEST_F(TaxManagerTest, TheNextFillingsTapsAreDrawnFromStability) {
  struct Case {
    float stability;
    int low, high;  // the high end is never drawn
  };
  // The values probe the edges of the bands: 20 still draws like 15, and 90 draws from a lower
  // band than 90.5.
  const Case cases[] = {{15, 10, 30},  {20, 10, 30},   {40, 30, 70},
                        {70, 70, 100}, {90, 100, 150}, {90.5f, 150, 300}};
  chest->minTaxTimer = 8;
  chest->maxTaxTimer = 12;
  Begin();
  for (const Case& c : cases) {
    stability->stabilityPercentage = c.stability;
    // Starting values outside every possible draw, so the first draw replaces them all.
    float fewest = 1e9f, most = -1, shortest = 1e9f, longest = -1;
    for (int i = 0; i < 400; ++i) {
      // Spends all taps by hand, so that the equality below proves the count was refilled from the
      // new draw.
      chest->collectNumber = 0;
      chest->CollectingFinished();
      fewest = std::min(fewest, chest->maxCollect);
      most = std::max(most, chest->maxCollect);
      shortest = std::min(shortest, chest->timer);
      longest = std::max(longest, chest->timer);
      ASSERT_EQ(chest->collectNumber, chest->maxCollect);
      ASSERT_EQ(chest->maxCollect, std::floor(chest->maxCollect));
    }
    EXPECT_EQ(fewest, c.low) << c.stability;
    EXPECT_LE(most, c.high - 1) << c.stability;
    EXPECT_GE(shortest, 8);
    EXPECT_LE(longest, 12);
    // Shows that the wait is really drawn from the range and is not one fixed value.
    EXPECT_LT(shortest, longest);
  }
}

TEST_F(TaxManagerTest, CountsAndAmountsAreWrittenInPlainDigits) {
  Begin();
  // Marks the chest full by hand, so counts are shown without waiting out the timer.
  chest->canBeCollected = true;

  struct Count {
    float left, of;
    const char* label;
  };
  // A count of -0.5 must read as a plain 0 with no minus sign. The last label is the exact value
  // of the float nearest to 1e30, written out without an exponent.
  const Count counts[] = {{11.2f, 29.5f, "12/30"},  // both rounded up
                          {-0.5f, 12, "0/12"},
                          {1, 1e30f, "1/1000000015047466219876688855040"}};
  for (const Count& c : counts) {
    chest->collectNumber = c.left;
    chest->maxCollect = c.of;
    chest->CheckIfTaxesReady();
    screen->Update();  // the screen shows what the chest noted, without the rest of a frame's step
    EXPECT_EQ(screen->collectablesText->text, c.label);
  }

  struct Amount {
    float taxes;
    const char* popup;
  };
  const Amount amounts[] = {
      {15, "+15 gold"}, {2.5f, "+2.5 gold"}, {0.1f, "+0.1 gold"}, {1e6f, "+1000000 gold"}};
  // The last count above left a single tap, too few for the four amounts.
  chest->collectNumber = 100;
  for (const Amount& a : amounts) {
    chest->SetTaxes(a.taxes);
    chest->Tapped();
    // New copies go to the end of the parent's children, so the last one belongs to this tap.
    EXPECT_EQ(Popups().back()->GetComponentInChildren<Label>()->text, a.popup);
  }
}

TEST_F(TaxManagerTest, APausedGameKeepsTheChestWaiting) {
  Begin();
  const float left = chest->timer;
  Time::SetTimeScale(0);
  // At 1/64 s each these frames would last over 15 s, three times the wait, if time were running.
  Frames(1000, kFrame);
  EXPECT_FLOAT_EQ(chest->timer, left);
  EXPECT_FALSE(chest->canBeCollected);
  Time::SetTimeScale(2);
  // Run counts unscaled frame time: 160 frames, each worth 1/32 s of game time at this scale.
  Run(2.5f);  // five seconds of game time
  EXPECT_TRUE(chest->canBeCollected);
}

}  // namespace
}  // namespace tl
