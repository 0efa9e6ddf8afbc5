/*
 * Steps a scene through whole frames and checks which component hooks run, and in what order.
 * Probe components append "id.hook" to one shared journal, which the fixture owns and publishes
 * through a static pointer during a test. A typical test builds objects, hands them to BringAlive,
 * calls engine.Frame and compares the journal with an expected list. The rest check searches by
 * type, deferred removal, spawned copies, logged errors, game-time timers and scene changes
 * through the scene's own answers or counters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../support/engine_test.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/time.h"
#include "runtime/widgets/slider.h"

namespace tl {

/// Records which hooks ran, in order, across every probe of a test.
class Probe : public Component {
  TL_COMPONENT(Probe)

 public:
  // While this is null, Note records nothing. The vector belongs to the derived fixture and is
  // destroyed before the base fixture's members, so the pointer has to be null by then.
  static inline std::vector<std::string>* journal = nullptr;
  std::string id;
  Ref<GameObject> other;
  bool throwInUpdate = false;

  void Created() override { Note("created"); }
  void Enabled() override { Note("enabled"); }
  void Disabled() override { Note("disabled"); }
  void Start() override { Note("start"); }
  void Update() override {
    Note("update");
    // Thrown after the note, so the journal also shows updates that failed.
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void Removed() override { Note("removed"); }

 private:
  void Note(const std::string& hook) {
    if (journal) journal->push_back(id + "." + hook);
  }
};

void Probe::Describe(TypeBuilder<Probe>& t) {
  t.Field("id", &Probe::id).Field("other", &Probe::other);
}

namespace {

class SceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::journal = &journal;
  }
  void TearDown() override { Probe::journal = nullptr; }

  // The id is set only after AddComponent returns, so a hook that ran inside that call would be
  // noted with an empty id. On an object not yet brought alive, "created" comes later, in
  // BringAlive, and carries the name.
  GameObject* MakeProbe(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = scene().CreateObject(name, parent);
    scene().AddComponent<Probe>(object)->id = name;
    return object;
  }

  std::vector<std::string> journal;
};

TEST_F(SceneTest, HooksRunInFrameOrderAndHiddenObjectsStartWhenFirstShown) {
  GameObject* a = MakeProbe("a");
  GameObject* b = MakeProbe("b");
  // Hidden before it comes alive: b still gets "created", but "enabled" and "start" wait until it
  // is shown.
  b->SetActive(false);
  scene().BringAlive({a, b});
  engine.Frame(0.1f);
  b->SetActive(true);
  engine.Frame(0.1f);
  // In the second frame b.start comes before a.update although a is first in order: pending starts
  // run ahead of the updates.
  std::vector<std::string> expected = {"a.created", "b.created", "a.enabled", "a.start", "a.update",
                                       "b.enabled", "b.start",   "a.update",  "b.update"};
  EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, EachFrameStepsTheObjectsAsTheyAreNowInTheirPresentOrder) {
  GameObject* a = MakeProbe("a");
  GameObject* plain = scene().CreateObject("plain", nullptr);  // nothing to step yet
  GameObject* b = MakeProbe("b");
  scene().BringAlive({a, plain, b});
  engine.Frame(0.1f);
  scene().AddComponent<Probe>(plain)->id = "plain";
  // From here a is no longer updated, yet its "disabled" and "removed" run only at the end of the
  // next frame, after b.update.
  scene().Remove(a);
  // Drops whatever the two calls above noted, so that only the frame's own steps are compared.
  journal.clear();
  engine.Frame(0.1f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"plain.start", "plain.update", "b.update", "a.disabled", "a.removed"}));
  engine.Frame(0.1f);
  // Swaps the two objects, and the updates must follow the new order rather than the order of
  // creation.
  scene().Arrange({b, plain});
  journal.clear();
  engine.Frame(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.update", "plain.update"}));
}

// Searches compare declared types, so a type built on another must be found
// by both names, and an unrelated one by neither.
TEST_F(SceneTest, SearchesByTypeFindThatTypeAndTheTypesBuiltOnIt) {
  GameObject* plain = scene().CreateObject("Plain", nullptr);
  Slider* slider = scene().AddComponent<Slider>(plain);
  GameObject* bar = scene().CreateObject("Bar", nullptr);
  // An unrelated component placed before the scrollbar, so a lookup on this object has to pass
  // over it.
  scene().AddComponent<Probe>(bar);
  Scrollbar* scrollbar = scene().AddComponent<Scrollbar>(bar);
  scene().BringAlive({plain, bar});

  EXPECT_EQ(scene().FindAll<Slider>(), (std::vector<Slider*>{slider, scrollbar}));
  EXPECT_EQ(scene().FindAll<Scrollbar>(), std::vector<Scrollbar*>{scrollbar});
  EXPECT_EQ(scene().FindAll(TypeOf<Slider>(), false), (std::vector<Component*>{slider, scrollbar}));
  EXPECT_EQ(bar->GetComponent<Slider>(), scrollbar);
  EXPECT_EQ(bar->GetComponent(TypeOf<Slider>()), scrollbar);
  EXPECT_EQ(plain->GetComponent<Scrollbar>(), nullptr);
  EXPECT_EQ(plain->GetComponent<Probe>(), nullptr);
  // Through a base pointer the compiler no longer knows the type, so the casts below must decide
  // by what the object really is.
  const Component* asComponent = scrollbar;
  EXPECT_EQ(ComponentAs<const Slider>(asComponent), scrollbar);
  EXPECT_EQ(ComponentAs<const Probe>(asComponent), nullptr);
}

TEST_F(SceneTest, RemovalWaitsForTheEndOfTheFrameAndClearsReferences) {
  GameObject* a = MakeProbe("a");
  GameObject* b = MakeProbe("b");
  a->GetComponent<Probe>()->other = b;
  scene().BringAlive({a, b});
  scene().Remove(b);
  EXPECT_EQ(scene().Find("b"), nullptr);         // searches no longer see it
  EXPECT_TRUE(a->GetComponent<Probe>()->other);  // but it still exists this frame
  engine.Frame(0.1f);
  EXPECT_FALSE(a->GetComponent<Probe>()->other);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "b.removed"), journal.end());
}

TEST_F(SceneTest, SpawnedCopyPointsIntoItselfAndStartsAtItsFirstFrame) {
  GameObject* templ = MakeProbe("notice");
  GameObject* child = MakeProbe("label", templ);
  // A reference from the template to its own child. In the copy it must lead to the copied child,
  // not to this one.
  templ->GetComponent<Probe>()->other = child;
  // A hidden template never starts, so any "notice.start" in the journal comes from the copy,
  // which carries the same id.
  templ->SetActive(false);
  GameObject* parent = MakeProbe("parent");
  scene().BringAlive({templ, child, parent});
  journal.clear();

  GameObject* copy = scene().Spawn(*templ, parent);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_TRUE(copy->activeInHierarchy());
  GameObject* copiedChild = copy->GetComponent<Probe>()->other.get();
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(copiedChild->parent(), copy);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "notice.start"), 0);
  engine.Frame(0.1f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "notice.start"), 1);
}

TEST_F(SceneTest, AnErrorInAStepIsLoggedAndTheNextFrameRuns) {
  GameObject* a = MakeProbe("a");
  a->GetComponent<Probe>()->throwInUpdate = true;
  // Stands after the throwing object in the order, so its two updates show that the error did not
  // cut the frame short.
  GameObject* b = MakeProbe("b");
  scene().BringAlive({a, b});
  engine.Frame(0.1f);
  engine.Frame(0.1f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.update"), 2);
  std::vector<std::string> lines = Log::TakeNew();
  // One line for each of the two frames: a component that throws is neither dropped nor silenced
  // after its first error.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "error: a:Probe Update: boom");
}

TEST_F(SceneTest, TimersCountGameTimeAndRepeatWithoutDrift) {
  GameObject* a = MakeProbe("a");
  scene().BringAlive({a});
  Component* owner = a->GetComponent<Probe>();
  int once = 0, repeats = 0;
  owner->After(1.0f, [&] { ++once; });
  owner->Every(0.5f, 0.5f, [&] { ++repeats; });
  Time::SetTimeScale(0);
  engine.Frame(5);
  EXPECT_EQ(once + repeats, 0);  // paused: no game time passes
  Time::SetTimeScale(2);
  // Each frame adds 0.15 x 2 = 0.3 game seconds. The repeats fall due at 0.5, 1.0 and so on up to
  // 3.0, which makes six. Counting each wait from the frame that fired it would give 0.6, 1.2,
  // 1.8, 2.4 and 3.0, only five.
  for (int i = 0; i < 10; ++i) engine.Frame(0.15f);  // 3 game seconds in uneven steps
  Time::SetTimeScale(1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 6);
}

/// Adds a second probe to its own object while being created, as the sound
/// player does with its sources.
class Spawner : public Component {
  TL_COMPONENT(Spawner)

 public:
  // Adds to the object's components while its creation hooks are being run.
  void Created() override { scene().AddComponent<Probe>(gameObject()); }
};
void Spawner::Describe(TypeBuilder<Spawner>&) {}

TEST_F(SceneTest, AComponentAddedDuringCreationRunsEachHookOnce) {
  GameObject* a = scene().CreateObject("a", nullptr);
  scene().AddComponent<Spawner>(a);
  scene().BringAlive({a});
  a->SetActive(false);
  // No frame is run, so there is no "start". A second ".created" would mean that both the adding
  // and the bringing alive had run the hook.
  std::vector<std::string> expected = {".created", ".enabled", ".disabled"};  // the added probe has no id
  EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, SurvivorsStayAcrossASceneChange) {
  GameObject* keep = MakeProbe("keep");
  GameObject* drop = MakeProbe("drop");
  scene().BringAlive({keep, drop});
  scene().MarkPersistent(keep);
  scene().ClearForSceneChange();
  // Compared by pointer: the same object must survive, not a copy of it.
  EXPECT_EQ(scene().Find("keep"), keep);
  EXPECT_EQ(scene().Find("drop"), nullptr);
}

}  // namespace
}  // namespace tl
