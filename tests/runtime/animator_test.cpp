/*
 * Builds small scenes and steps them through whole engine frames to pin down what an Animator does
 * to its object. The boolean conditions choose a clip, the clip's time then drives position, alpha
 * or scale, and reaching its end fires the clip's onEnd event. Each test sets up objects and clips
 * first, calls BringAlive, and only then runs frames. Frame counts are chosen so that clip times
 * land on exact fractions, which lets the expected values be worked out by hand.
 */
#include "runtime/animator.h"

#include <gtest/gtest.h>

#include "../support/engine_test.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/time.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"

namespace tl {
namespace {

/// Stands in for a notice's own component: its Destroy removes its object.
class SelfRemover : public Component {
  TL_COMPONENT(SelfRemover)

 public:
  int calls = 0;
  void Destroy() {
    ++calls;
    scene().Remove(gameObject());
  }
};

// Gives the method its name in the type's description, so the end-event test can look it up with
// FindOperations and bind a clip's end to it.
void SelfRemover::Describe(TypeBuilder<SelfRemover>& t) {
  t.Operation("Destroy", &SelfRemover::Destroy);
}

constexpr float kFrame = 1.0f / 64;

AnimationClip Clip(const std::string& name, const std::string& when, float duration = 1) {
  AnimationClip clip;
  clip.name = name;
  clip.when = when;
  clip.duration = duration;
  return clip;
}

class AnimatorTest : public test::EngineTest {
 protected:
  Animator* Animated(GameObject* object, std::vector<AnimationClip> clips) {
    auto* animator = scene().AddComponent<Animator>(object);
    animator->clips = std::move(clips);
    return animator;
  }

  /// Runs whole frames of 1/64 s up to `seconds` (both exact in binary).
  void Run(float seconds) {
    // The half added before the cast rounds to the nearest frame: 0.25 s becomes 16.5, cut to 16
    // frames.
    for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5f); ++i) engine.Frame(kFrame);
  }
};

TEST_F(AnimatorTest, TheFirstClipWhoseConditionHoldsPlays) {
  GameObject* button = scene().CreateObject("Button", nullptr);
  // An empty condition holds at any time, but "pulse" and "idle" cover both values of play, so the
  // last clip never gets its turn.
  Animator* animator = Animated(button, {Clip("pulse", "play"), Clip("idle", "!play"), Clip("never", "")});
  scene().BringAlive({button});
  struct Case {
    bool play;
    const char* expected;
  };
  for (Case c : {Case{true, "pulse"}, Case{false, "idle"}, Case{true, "pulse"}}) {
    animator->SetBool("play", c.play);
    engine.Frame(kFrame);
    ASSERT_NE(animator->current(), nullptr);
    EXPECT_EQ(animator->current()->name, c.expected) << "play=" << c.play;
    EXPECT_EQ(animator->GetBool("play"), c.play);
    // A change of clip starts it over.
    EXPECT_FLOAT_EQ(animator->clipTime(), kFrame);
  }
  EXPECT_FALSE(animator->GetBool("unknown"));

  // With no fallback clip left, a false condition must leave the animator with no current clip
  // rather than the last one played.
  animator->clips = {Clip("pulse", "play")};
  animator->SetBool("play", false);
  engine.Frame(kFrame);
  EXPECT_EQ(animator->current(), nullptr);
}

// The template's binding points at the template's own component. Spawning has to redirect it to
// the copy's component, or the end of the copy's clip would remove the template instead.
TEST_F(AnimatorTest, TheEndRunsItsBindingOnceAndRemovesASpawnedCopyNotTheTemplate) {
  GameObject* notice = scene().CreateObject("Notice", nullptr);
  auto* remover = scene().AddComponent<SelfRemover>(notice);
  AnimationClip clip = Clip("show", "", 0.5f);
  clip.onEnd.bindings.push_back(
      {remover, TypeOf<SelfRemover>().FindOperations("Destroy").front(), {}, "Notice:SelfRemover.Destroy"});
  Animated(notice, {clip});
  // Switched off before BringAlive, so the template's own clip does not run to its end and its
  // remover stays at zero calls.
  notice->SetActive(false);
  scene().BringAlive({notice});

  GameObject* copy = scene().Spawn(*notice, nullptr);
  auto* copyRemover = copy->GetComponent<SelfRemover>();
  // The copy removes itself during the second run. This shared pointer keeps its component alive
  // so that calls can still be read afterwards.
  std::shared_ptr<Component> keep = copyRemover->shared_from_this();
  Run(0.25f);
  EXPECT_EQ(copyRemover->calls, 0);
  EXPECT_EQ(scene().objects().size(), 2u);
  Run(0.5f);
  EXPECT_EQ(copyRemover->calls, 1);
  EXPECT_EQ(remover->calls, 0);
  ASSERT_EQ(scene().objects().size(), 1u);
  EXPECT_EQ(scene().objects().front().get(), notice);
}

TEST_F(AnimatorTest, ANonRepeatingClipEndsOnceAndARepeatingOneOncePerPass) {
  struct Case {
    bool loop;
    float runFor;
    int ends;
  };
  // The repeating clip of 0.5 s passes its end at 0.5, 1, 1.5 and 2 s, four times in 2.25 s. The
  // spare quarter second keeps the count away from a boundary.
  for (Case c : {Case{false, 3, 1}, Case{true, 2.25f, 4}}) {
    GameObject* object = scene().CreateObject("Object", nullptr);
    AnimationClip clip = Clip("c", "", 0.5f);
    clip.loop = c.loop;
    int ends = 0;
    clip.onEnd.Connect([&ends](const ValueList&) { ++ends; });
    Animator* animator = Animated(object, {clip});
    scene().BringAlive({object});
    Run(c.runFor);
    EXPECT_EQ(ends, c.ends) << "loop=" << c.loop;
    if (!c.loop) {
      EXPECT_FLOAT_EQ(animator->clipTime(), 0.5f) << "holds its last frame";
    }
    // The handler holds a reference to this round's ends, so the object has to be gone before the
    // next round runs its frames.
    scene().Remove(object);
    engine.Frame(kFrame);
  }
}

// World y grows upwards but a widget's offset grows downwards, so a positive moveBy.y is
// subtracted for widgets. Halfway through, the world object is at 2 + 0.5 and the widget at 100 -
// 20.
TEST_F(AnimatorTest, MovesWorldObjectsUpAndWidgetsTowardsTheTop) {
  GameObject* world = scene().CreateObject("World", nullptr);
  world->SetPosition({1, 2, 0});
  AnimationClip rise = Clip("rise", "", 0.5f);
  rise.moveBy = {0, 1, 0};
  Animated(world, {rise});
  GameObject* widget = scene().CreateObject("Widget", nullptr);
  widget->isWidget = true;
  widget->SetOffset({10, 100});
  AnimationClip slide = Clip("slide", "", 0.5f);
  slide.moveBy = {20, 40, 0};
  Animated(widget, {slide});
  scene().BringAlive({world, widget});

  Run(0.25f);
  EXPECT_FLOAT_EQ(world->position().y, 2.5f);
  EXPECT_FLOAT_EQ(widget->rect().offset.x, 20);
  EXPECT_FLOAT_EQ(widget->rect().offset.y, 80);
  Run(1);
  EXPECT_EQ(world->position(), (Vector3{1, 3, 0})) << "holds the end, no further drift";
  EXPECT_EQ(widget->rect().offset, (Vector2{30, 60}));
}

TEST_F(AnimatorTest, FadingStartsFromTheOriginalAlphaEachTimeAndIsUndoneOnLeaving) {
  GameObject* notice = scene().CreateObject("Notice", nullptr);
  GameObject* text = scene().CreateObject("Text", notice);
  auto* label = scene().AddComponent<Label>(text);
  label->color = {1, 0, 0, 0.8f};
  auto* image = scene().AddComponent<Image>(notice);
  AnimationClip fade = Clip("fade", "show", 1);
  fade.fadeTo = 0;
  Animator* animator = Animated(notice, {fade});
  scene().BringAlive({notice, text});

  // The second pass would start from a lower alpha if leaving the clip did not restore it. Both
  // passes must reach half of the original: 0.8 to 0.4 for the label, 1 to 0.5 for the image.
  for (int pass = 0; pass < 2; ++pass) {
    animator->SetBool("show", true);
    Run(0.5f);
    EXPECT_FLOAT_EQ(label->color.a, 0.4f) << "pass " << pass;
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(label->color.r, 1);
    animator->SetBool("show", false);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(label->color.a, 0.8f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
  }

  // With a canvas group, the group fades and the parts keep their own alpha.
  auto* group = scene().AddComponent<CanvasGroup>(notice);
  animator->SetBool("show", true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(label->color.a, 0.8f);
}

// The peak multiplies the object's own scale and comes at half the duration: 2 x 1.5 = 3. At three
// quarters the pulse is halfway back, 2 x 1.25 = 2.5.
TEST_F(AnimatorTest, ScalePulsesThroughItsPeakAndComesBackWhenLeft) {
  GameObject* button = scene().CreateObject("Button", nullptr);
  button->SetScale(2);
  AnimationClip pulse = Clip("pulse", "play", 1);
  pulse.scalePeak = 1.5f;
  pulse.loop = true;
  Animator* animator = Animated(button, {pulse});
  scene().BringAlive({button});
  animator->SetBool("play", true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(button->scale(), 3);
  Run(0.25f);
  EXPECT_FLOAT_EQ(button->scale(), 2.5f);
  animator->SetBool("play", false);
  engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(button->scale(), 2);
}

}  // namespace
}  // namespace tl
