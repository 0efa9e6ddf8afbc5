/*
 * Loads scenes from JSON text and from files in a temporary assets folder, then checks the
 * objects, field values, event bindings and exact error lines that come out. A probe component
 * with one field of each kind is registered under fixed names, and JSON keys reach its members
 * through those names. Its operations and hooks append lines to a journal that the fixture owns,
 * so a test sees which calls ran and in what order. The fixture registers the types and sets the
 * asset roots before a test body loads anything. The tests at the end parse binding text alone and
 * need no engine.
 */
#include "runtime/scene_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/audio_output.h"
#include "runtime/call_expression.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/signal.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/toggle.h"

namespace tl {
namespace {

// The order of the values matters, because a scene may write a mood by name or by number counted
// from zero: "Sleepy" loads by name, 1 loads as Angry, and 3 is refused as outside 0 to 2.
TL_ENUM(ProbeMood, Calm, Angry, Sleepy)

/// A record holding a reference and an event, as an animation clip does.
struct ProbeEntry {
  // Has to bring in the declaration of Describe, since the struct body has none and the definition
  // below would not compile without it.
  TL_TYPE(ProbeEntry)

 public:
  std::string label;
  int32_t weight = 0;
  // Written in JSON as an object name or path, so it can be resolved only against the objects of a
  // scene, not from the record alone.
  Ref<GameObject> where;
  Signal onUse;
};

// The strings given here are the keys a scene must use; any other key in a record is an error such
// as "no field labl on ProbeEntry". The event is described without a value type, so a binding on
// it written with empty parentheses fails when its operation needs an argument.
void ProbeEntry::Describe(TypeBuilder<ProbeEntry>& t) {
  t.Field("label", &ProbeEntry::label)
      .Field("weight", &ProbeEntry::weight)
      .Field("where", &ProbeEntry::where)
      .Event("onUse", &ProbeEntry::onUse);
}

/// One field of every kind a scene can write, operations that note their
/// calls, and hooks that note which of them ran.
class LoadProbe : public Component {
  TL_COMPONENT(LoadProbe)

 public:
  // One pointer shared by every probe, so notes from different objects land in a single list in
  // the order they happened. While it is null the probes note nothing.
  static inline std::vector<std::string>* journal = nullptr;

  bool flag = false;
  int32_t count = 0;
  float ratio = 0;
  std::string text;
  // Starts as a text that no scene here writes, so a loaded null and a loaded "set" can both be
  // told from a field that was never touched.
  OptText note = "unset";
  ProbeMood mood = ProbeMood::Calm;
  Color tint;
  Vector3 spot;
  Sprite picture;
  AudioClip clip;
  Ref<GameObject> target;
  Ref<LoadProbe> partner;
  std::vector<int32_t> numbers;
  std::vector<Ref<GameObject>> marks;
  std::vector<ProbeEntry> entries;
  Signal onPoke;

  int32_t limit() const { return limit_; }
  // Refuses by throwing before limit_ changes. The loader turns the exception's text into the
  // error after the field's place, so a limit of -1 gives ".../LoadProbe/limit: a limit cannot be
  // negative".
  void SetLimit(int32_t limit) {
    if (limit < 0) throw std::invalid_argument("a limit cannot be negative");
    limit_ = limit;
  }
  // Returns count under a second name that is described as read-only, which gives the tests a
  // field a scene may name but not write.
  int32_t total() const { return count; }

  // Shares the described name "Add" with AddTwo, so the number of arguments in the call picks the
  // method: Add(2) comes here and Add(3, 4) goes to AddTwo. A call with three arguments fits
  // neither and is refused.
  void AddOne(int32_t n) { Note("Add " + std::to_string(n)); }
  void AddTwo(int32_t a, int32_t b) { Note("Add " + std::to_string(a) + " " + std::to_string(b)); }
  void Reset() { Note("Reset"); }
  // Its single float parameter can be filled by the value an event passes. std::to_string writes
  // six decimals, so 0.5 is noted as "SetRatio 0.500000".
  void SetRatio(float value) { Note("SetRatio " + std::to_string(value)); }
  // Takes a component where Visit takes an object, so the name written in the call must belong to
  // an object that has a LoadProbe. A written null arrives as a null pointer and is noted as
  // "nobody".
  void Greet(LoadProbe* other) { Note("Greet " + (other ? other->gameObject()->name : "nobody")); }
  void Visit(GameObject* where) { Note("Visit " + (where ? where->name : "nowhere")); }

  // The four hooks only leave a note, so the journal shows which of them ran for which object and
  // in what order.
  void Created() override { Note("created"); }
  void Enabled() override { Note("enabled"); }
  void Start() override { Note("start"); }
  void Removed() override { Note("removed"); }

 private:
  // Puts the object's name first, so an operation called on Q reads "Q Add 9" and can't be taken
  // for one on P.
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject()->name + " " + what);
  }
  int32_t limit_ = 0;
};

// Ties each JSON key to a member and each operation name to a method. "limit" goes through its
// setter, so the setter's check applies to loaded values as well. "onPoke" is described as passing
// a float, which is what lets SetRatio() be bound with empty parentheses while Add() is refused
// because it takes an integer.
void LoadProbe::Describe(TypeBuilder<LoadProbe>& t) {
  t.Field("flag", &LoadProbe::flag)
      .Field("count", &LoadProbe::count)
      .Field("ratio", &LoadProbe::ratio)
      .Field("text", &LoadProbe::text)
      .Field("note", &LoadProbe::note)
      .Field("mood", &LoadProbe::mood)
      .Field("tint", &LoadProbe::tint)
      .Field("spot", &LoadProbe::spot)
      .Field("picture", &LoadProbe::picture)
      .Field("clip", &LoadProbe::clip)
      .Field("target", &LoadProbe::target)
      .Field("partner", &LoadProbe::partner)
      .Field("numbers", &LoadProbe::numbers)
      .Field("marks", &LoadProbe::marks)
      .Field("entries", &LoadProbe::entries)
      .Property("limit", &LoadProbe::limit, &LoadProbe::SetLimit)
      .ReadOnly("total", &LoadProbe::total)
      .Event("onPoke", &LoadProbe::onPoke, Traits<float>::Desc())
      .Operation("Add", &LoadProbe::AddOne)
      .Operation("Add", &LoadProbe::AddTwo)
      .Operation("Reset", &LoadProbe::Reset)
      .Operation("SetRatio", &LoadProbe::SetRatio)
      .Operation("Greet", &LoadProbe::Greet)
      .Operation("Visit", &LoadProbe::Visit);
}

/// A scene of a probe "P" with these fields, a plain object "Plain" and a
/// second probe "Q".
std::string WithProbe(const std::string& fields) {
  // The fields are pasted between the probe's braces, so they must come without braces of their
  // own. P is the first object, which is why its errors start at /objects/0. The text before the
  // fields is 56 characters long, and a column number expected by the nesting test counts on that.
  return R"({"objects": [{"name": "P", "components": {"LoadProbe": {)" + fields +
         R"(}}}, {"name": "Plain"}, {"name": "Q", "components": {"LoadProbe": {}}}]})";
}

// Gives each test its own engine, journal and folder of small asset files. The journal is declared
// after the engine and so is destroyed before it, which is why the destructor must detach the
// probes first.
class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    ComponentRegistry::Add<LoadProbe>();
    // A record, not a component, registered all the same so that a scene naming it under
    // "components" gets the error that it can't be added, not the one for an unknown type.
    ComponentRegistry::Add<ProbeEntry>();
    // Button and Toggle serve the binding errors: onClick passes no value and onValueChanged
    // passes a bool, and neither can fill the number SetRatio takes.
    ComponentRegistry::Add<Button>();
    ComponentRegistry::Add<Toggle>();
    LoadProbe::journal = &journal;
    Log::SetEcho(false);
    Log::TakeNew();
    // The process id and the test's name make the folder distinct, so tests running at the same
    // time in separate processes don't write into each other's assets.
    root_ = std::filesystem::temp_directory_path() /
            ("tenlands_loader_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since a stale file could
    // make a missing asset look present.
    std::filesystem::remove_all(root_);
    // The contents are only a few letters, not real pictures or sounds. The loads below still
    // succeed with them, because they need the file to exist under the right folder and ending.
    WriteAsset("sprites/ui/ok.png", "png");
    WriteAsset("sprites/ui/drawn.svg", "svg");
    WriteAsset("sounds/beep.ogg", "ogg");
    WriteAsset("scenes/Tiny.json", R"({"objects": [{"name": "Tiny"}]})");
    Files::SetRoots((root_ / "assets").string(), (root_ / "data").string());
  }
  ~SceneLoaderTest() override {
    // Comes first because the members are destroyed after this body, the journal before the
    // engine. A probe noting something while the engine goes down would otherwise write into a
    // destroyed vector.
    LoadProbe::journal = nullptr;
    // The overload that takes an error code reports failure without throwing, and an exception
    // leaving a destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void WriteAsset(const std::string& relative, const std::string& bytes) {
    std::filesystem::path file = root_ / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next load sees the whole file. Opening it also empties an existing file, which lets a test
    // replace an asset by writing it again.
    std::ofstream(file) << bytes;
  }

  // The name "T.json" is what every error from this helper starts with. No file of that name is
  // needed, since the text is handed over directly.
  LoadResult Load(const std::string& json) { return SceneLoader::LoadText(engine, "T.json", json); }
  Scene& scene() { return engine.scene(); }
  // The object must exist, because the result of Find is used without a check. Tests therefore
  // assert that the load succeeded before they call this.
  LoadProbe* ProbeOn(const std::string& name) { return scene().Find(name)->GetComponent<LoadProbe>(); }

  SilentAudioOutput audio;
  Engine engine{audio};
  std::vector<std::string> journal;

 private:
  std::filesystem::path root_;

 protected:
  const std::filesystem::path& root() const { return root_; }
};

TEST_F(SceneLoaderTest, EveryKindIsReadFromItsWrittenForm) {
  LoadResult result = Load(R"({"objects": [
    {"name": "Canvas", "rect": {"stretch": true, "size": [10, 20]},
     "children": [{"name": "Panel", "tag": "Menu", "active": false,
                   "rect": {"anchor": [0.5, 1], "pivot": [0, 0.25], "offset": [40, -20], "size": [300, 60]}}]},
    {"name": "Map", "position": [1, 2, 3], "scale": 1.5,
     "children": [{"name": "Town", "position": [4, 5]}]},
    {"name": "P", "components": {"LoadProbe": {
      "flag": true, "count": -7, "ratio": 2, "text": "héllo", "note": null, "mood": "Sleepy",
      "tint": "#FF800040", "spot": [1.5, -2], "picture": "ui/ok", "clip": "sounds/beep",
      "target": "Town", "partner": "P", "numbers": [3, 1, 2], "marks": ["Map", null, "Canvas/Panel"],
      "entries": [{"label": "first", "weight": 2, "where": "Panel"}, {}], "limit": 5}}},
    {"name": "Q", "components": {"LoadProbe": {"mood": 1, "tint": [0, 0.5, 1], "note": "set", "picture": "ui/drawn"}}}
  ]})");
  // Stops the test here on failure, because the lines below use the objects they look up without
  // checking for null.
  ASSERT_TRUE(result.ok) << result.error;

  GameObject* panel = scene().Find("Panel");
  EXPECT_EQ(panel->parent(), scene().Find("Canvas"));
  EXPECT_EQ(panel->tag, "Menu");
  EXPECT_FALSE(panel->active());
  // Panel was written with a "rect" and Map without one, and that is what makes the first a widget
  // and the second not.
  EXPECT_TRUE(panel->isWidget);
  EXPECT_EQ(panel->rect().anchor, (Vector2{0.5f, 1}));
  EXPECT_EQ(panel->rect().pivot, (Vector2{0, 0.25f}));
  EXPECT_EQ(panel->rect().offset, (Vector2{40, -20}));
  EXPECT_EQ(panel->rect().size, (Vector2{300, 60}));
  EXPECT_TRUE(scene().Find("Canvas")->rect().stretch);
  GameObject* map = scene().Find("Map");
  EXPECT_FALSE(map->isWidget);
  EXPECT_EQ(map->scale(), 1.5f);
  // The parent's position is added but its scale is not applied: Map at 1, 2, 3 and Town at 4, 5
  // give 5, 7, 3. With Map's scale of 1.5 the sum would have been 7, 9.5, 3.
  EXPECT_EQ(scene().Find("Town")->position(), (Vector3{5, 7, 3}));  // local to its parent

  LoadProbe* p = ProbeOn("P");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -7);
  EXPECT_EQ(p->ratio, 2.0f);
  EXPECT_EQ(p->text, "héllo");
  EXPECT_EQ(p->note, std::nullopt);
  EXPECT_EQ(p->mood, ProbeMood::Sleepy);
  // Each pair of hex digits is one part divided by 255: FF gives 1, 80 gives 128/255, 00 gives 0
  // and the last pair, 40, gives an alpha of 64/255.
  EXPECT_EQ(p->tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  // The scene wrote only two numbers, so the third is filled with 0.
  EXPECT_EQ(p->spot, (Vector3{1.5f, -2, 0}));
  EXPECT_EQ(p->picture.name, "ui/ok");
  EXPECT_EQ(p->clip.name, "sounds/beep");
  EXPECT_EQ(p->target.get(), scene().Find("Town"));
  EXPECT_EQ(p->partner.get(), p);
  EXPECT_EQ(p->numbers, (std::vector<int32_t>{3, 1, 2}));
  ASSERT_EQ(p->marks.size(), 3u);
  EXPECT_EQ(p->marks[0].get(), map);
  // A null in a list of references keeps its slot, so the marks after it don't move up.
  EXPECT_EQ(p->marks[1].get(), nullptr);
  EXPECT_EQ(p->marks[2].get(), panel);
  ASSERT_EQ(p->entries.size(), 2u);
  EXPECT_EQ(p->entries[0].label, "first");
  EXPECT_EQ(p->entries[0].weight, 2);
  EXPECT_EQ(p->entries[0].where.get(), panel);
  EXPECT_EQ(p->entries[1].weight, 0);  // an empty record keeps its defaults
  EXPECT_EQ(p->limit(), 5);

  LoadProbe* q = ProbeOn("Q");
  EXPECT_EQ(q->mood, ProbeMood::Angry);
  // Written as a list of three parts, so alpha is filled with 1.
  EXPECT_EQ(q->tint, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(q->note, "set");
  EXPECT_EQ(q->picture.name, "ui/drawn");  // a drawing stands in for a pixel picture
}

TEST_F(SceneLoaderTest, BoundCallsRunWithTheirArgumentsOrTheEventsValue) {
  // The raw strings with calls in them use ~ as a delimiter, because a call ends in )" and that
  // would close a plain raw string.
  LoadResult result = Load(WithProbe(R"~(
    "onPoke": ["P:LoadProbe.Add(2)", "P:LoadProbe.Add(3, 4)", "P:LoadProbe.Reset()",
               "P:LoadProbe.SetRatio()", "Q:LoadProbe.Greet(\"P\")", "P:LoadProbe.Visit(\"Plain\")",
               "Q:LoadProbe.Greet(null)"],
    "entries": [{"onUse": ["Q:LoadProbe.Add(9)"]}])~"));
  ASSERT_TRUE(result.ok) << result.error;
  LoadProbe* p = ProbeOn("P");
  // Drops the created and enabled notes made by the load, leaving only what the events cause.
  journal.clear();

  // The value 0.5 reaches only the binding with empty parentheses whose operation has a parameter,
  // SetRatio(). Calls with written arguments keep those, and Reset() has nothing to fill.
  p->onPoke.Fire(0.5f);
  p->entries[0].onUse.Fire();
  std::vector<std::string> expected = {"P Add 2",   "P Add 3 4",     "P Reset",        "P SetRatio 0.500000",
                                       "Q Greet P", "P Visit Plain", "Q Greet nobody", "Q Add 9"};
  // Compares the whole list, so the bindings must run in the order the scene wrote them and each
  // exactly once.
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(p->onPoke.bindings[1].description, "P:LoadProbe.Add(3, 4)");
}

// A scene text and the complete error expected for it. The comparison is for equality, so a change
// of wording in the loader has to be made here too.
struct ErrorCase {
  std::string json;
  std::string message;
};

TEST_F(SceneLoaderTest, ABrokenFileIsRefusedWithThePlaceAndReason) {
  const std::string at = "T.json:/objects/0/components/LoadProbe";
  // Positions count from 1: in the first case the stray brace is the 16th character of the second
  // line. The case with eight wrong fields expects five lines and "(and 3 more errors)". In the
  // last case the start that is kept is 149 bytes long; the two-byte é would fill bytes 150 and
  // 151, so a cut at 150 would split it and the whole character is left out. The kept end is 150
  // bytes: 137 letters and the 13 of " on LoadProbe".
  const std::vector<ErrorCase> cases = {
      // The file and the object shapes.
      {"{\"objects\": [\n  {\"name\": \"A\",}]}",
       "T.json: not valid JSON at line 2, column 16: syntax error while parsing object key - unexpected '}'; "
       "expected string literal"},
      {R"({"objects": [{"name": "A", "components": {"LoadProbe": {}, "LoadProbe": {}}}]})",
       "T.json:/objects/0/components/LoadProbe: the key \"LoadProbe\" is written twice"},
      {R"([])", "T.json: expected {\"objects\": [...]}"},
      {R"({"objects": [], "camera": 1})", "T.json:/camera: unknown key \"camera\" (a scene has objects)"},
      {R"({"objects": [{"name": "A", "colour": 1}]})",
       "T.json:/objects/0/colour: unknown key \"colour\" (an object has name, tag, active, position, rect, "
       "scale, components, children)"},
      {R"({"objects": [{"tag": "A"}]})", "T.json:/objects/0: an object needs a \"name\""},
      {R"({"objects": [{"name": "A", "children": [{"name": ""}]}]})",
       "T.json:/objects/0/children/0/name: expected a name (a text that is not empty)"},
      {R"({"objects": [{"name": "A", "rect": {"size": [1, 2, 3]}}]})",
       "T.json:/objects/0/rect/size: expected [x,y]"},
      {R"({"objects": [{"name": "A", "rect": {"centre": [1, 2]}}]})",
       "T.json:/objects/0/rect/centre: unknown key \"centre\" (a rect has anchor, pivot, offset, size, "
       "stretch)"},
      {R"({"objects": [{"name": "A", "position": [1]}]})",
       "T.json:/objects/0/position: expected a position [x,y] or [x,y,z]"},
      {R"({"objects": [{"name": "A", "components": {"Nope": {}}}]})",
       "T.json:/objects/0/components/Nope: unknown component type Nope"},
      {R"({"objects": [{"name": "A", "components": {"ProbeEntry": {}}}]})",
       "T.json:/objects/0/components/ProbeEntry: ProbeEntry is not a component a scene can add"},
      {WithProbe(R"("cuont": 1)"), at + "/cuont: no field cuont on LoadProbe"},
      {WithProbe(R"("total": 1)"), at + "/total: total of LoadProbe can only be read"},
      {WithProbe(R"("limit": -1)"), at + "/limit: a limit cannot be negative"},
      // A value of the wrong kind, for each kind.
      {WithProbe(R"("flag": 1)"), at + "/flag: expected true or false"},
      {WithProbe(R"("count": 2.5)"), at + "/count: expected an integer"},
      {WithProbe(R"("count": 3000000000)"), at + "/count: 3000000000 is out of range for an integer"},
      {WithProbe(R"("ratio": "2")"), at + "/ratio: expected a number"},
      {WithProbe(R"("ratio": 1e300)"), at + "/ratio: 1e+300 is out of range for a number"},
      {WithProbe(R"("text": null)"), at + "/text: expected a text"},
      {WithProbe(R"("note": 3)"), at + "/note: expected a text, or null"},
      {WithProbe(R"("mood": "Happy")"),
       at + "/mood: \"Happy\" is not a ProbeMood value (Calm, Angry, Sleepy)"},
      {WithProbe(R"("mood": 3)"), at + "/mood: 3 is not a ProbeMood value (0 to 2)"},
      {WithProbe(R"("tint": [1, 0])"),
       at + "/tint: expected a colour: [r,g,b] or [r,g,b,a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\""},
      {WithProbe(R"("tint": "#12345G")"),
       at + "/tint: expected a colour: [r,g,b] or [r,g,b,a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\""},
      {WithProbe(R"("tint": [0, 255, 0])"), at + "/tint/1: colour parts go from 0 to 1, not 255"},
      {WithProbe(R"("spot": {"x": 1})"), at + "/spot: expected a position [x,y] or [x,y,z]"},
      {WithProbe(R"("picture": "ui/missing")"),
       at + "/picture: no picture ui/missing (assets/sprites/ui/missing.png or .svg not found)"},
      {WithProbe(R"("picture": "../../etc/passwd")"),
       at + "/picture: bad picture name \"../../etc/passwd\": write it as \"folder/name\" inside the assets"},
      {WithProbe(R"("clip": "sounds/missing")"),
       at + "/clip: no sound clip sounds/missing (assets/sounds/missing.wav, .ogg or .mp3 not found)"},
      {WithProbe(R"("numbers": [1, "2"])"), at + "/numbers/1: expected an integer"},
      {WithProbe(R"("numbers": 1)"), at + "/numbers: expected a list (a JSON array) of an integer"},
      {WithProbe(R"("entries": [{"labl": "a"}])"), at + "/entries/0/labl: no field labl on ProbeEntry"},
      {WithProbe(R"("entries": ["a"])"),
       at + "/entries/0: expected a ProbeEntry record (a JSON object of its fields)"},
      {WithProbe(R"("entries": [null])"),
       at + "/entries: entries of LoadProbe does not take a list of a ProbeEntry record"},
      // References that lead nowhere.
      {WithProbe(R"("target": "Ghost")"), at + "/target: no object named Ghost"},
      {WithProbe(R"("target": "Plain/Ghost")"), at + "/target: no object at Plain/Ghost"},
      {WithProbe(R"("target": 3)"), at + "/target: expected an object name or path, or null"},
      {WithProbe(R"("partner": "Plain")"), at + "/partner: Plain has no LoadProbe"},
      {WithProbe(R"("entries": [{"where": "Ghost"}])"), at + "/entries/0/where: no object named Ghost"},
      // Event bindings.
      {WithProbe(R"~("onPoke": "P:LoadProbe.Reset()")~"),
       at + "/onPoke: expected a list of calls \"Object:Type.Operation(args)\""},
      {WithProbe(R"~("onPoke": ["P.Reset()"])~"), at + "/onPoke/0: expected \"Object:Type.Operation(args)\""},
      {WithProbe(R"("onPoke": ["P:LoadProbe.Add(1"])"),
       at + "/onPoke/0: expected \"Object:Type.Operation(args)\": the call does not end with ')'"},
      {WithProbe(R"~("onPoke": ["Ghost:LoadProbe.Reset()"])~"), at + "/onPoke/0: no object named Ghost"},
      {WithProbe(R"~("onPoke": ["P:Nope.Reset()"])~"), at + "/onPoke/0: unknown component type Nope"},
      {WithProbe(R"~("onPoke": ["Plain:LoadProbe.Reset()"])~"), at + "/onPoke/0: Plain has no LoadProbe"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Reset()", "P:LoadProbe.Rest()"])~"),
       at + "/onPoke/1: no operation Rest on LoadProbe"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Reset(1)"])~"),
       at + "/onPoke/0: Reset takes 0 arguments, not 1"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Add(1, 2, 3)"])~"),
       at + "/onPoke/0: Add takes 1 or 2 arguments, not 3"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Add(2.5)"])~"),
       at + "/onPoke/0: argument 1 of Add: expected an integer"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Add(two)"])~"),
       at + "/onPoke/0: argument 1 of Add is not a JSON value: two"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Greet(\"Plain\")"])~"),
       at + "/onPoke/0: argument 1 of Greet: Plain has no LoadProbe"},
      {WithProbe(R"~("entries": [{"onUse": ["P:LoadProbe.Nope()"]}])~"),
       at + "/entries/0/onUse/0: no operation Nope on LoadProbe"},
      // Written with (), the operation's one parameter must take what the event passes, or it never runs.
      {R"~({"objects": [{"name": "P", "components": {"LoadProbe": {},
           "Button": {"onClick": ["P:LoadProbe.SetRatio()"]}}}]})~",
       "T.json:/objects/0/components/Button/onClick/0: SetRatio takes 1 argument, not 0, and onClick passes "
       "no value to fill it: write the argument in the call"},
      {R"~({"objects": [{"name": "P", "components": {"LoadProbe": {},
           "Toggle": {"onValueChanged": ["P:LoadProbe.SetRatio()"]}}}]})~",
       "T.json:/objects/0/components/Toggle/onValueChanged/0: SetRatio takes a number, but onValueChanged "
       "passes a bool: write the argument in the call"},
      {WithProbe(R"~("onPoke": ["P:LoadProbe.Add()"])~"),
       at + "/onPoke/0: Add takes an integer, but onPoke passes a number: write the argument in the call"},
      {WithProbe(R"~("entries": [{"onUse": ["P:LoadProbe.Visit()"]}])~"),
       at + "/entries/0/onUse/0: Visit takes 1 argument, not 0, and onUse passes no value to fill it: "
            "write the argument in the call"},
      // Every error is told, one per line, the first five of them and how many more.
      {WithProbe(R"("flag": 0, "count": "x")"),
       at + "/flag: expected true or false\n" + at + "/count: expected an integer"},
      {WithProbe(
           R"("flag": 0, "count": "x", "ratio": "x", "text": 1, "note": 1, "mood": 9, "spot": 1, "tint": 1)"),
       at + "/flag: expected true or false\n" + at + "/count: expected an integer\n" + at +
           "/ratio: expected a number\n" + at + "/text: expected a text\n" + at +
           "/note: expected a text, or null\n(and 3 more errors)"},
      // A long line keeps where and why, its middle left out between characters, not inside one.
      {WithProbe("\"" + std::string(148 - at.size(), 'k') + "\u00e9" + std::string(1000, 'k') + "\": 1"),
       at + "/" + std::string(148 - at.size(), 'k') + "..." + std::string(137, 'k') + " on LoadProbe"},
  };
  // All cases share one engine, so the scene is checked after each of them: an object left by a
  // refused file is reported under the case that left it.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.json);
    LoadResult result = Load(c.json);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.message);
    EXPECT_TRUE(scene().objects().empty());
  }
}

/// An object holding `levels` objects inside one another, as a scene writes them.
nlohmann::ordered_json NestedObjects(int levels) {
  nlohmann::ordered_json inner = {{"name", "leaf"}};
  // Wraps from the inside out, so 3 levels give two objects named "level" around the leaf, and 1
  // or less gives the leaf alone. The braces around the moved value make a list of one object. The
  // new value is complete before it is assigned, so nothing is lost by moving out of the old one.
  for (int i = 1; i < levels; ++i) inner = {{"name", "level"}, {"children", {std::move(inner)}}};
  return inner;
}

TEST_F(SceneLoaderTest, NestingBeyondTheBoundIsRefusedNotFollowedDown) {
  std::string tree;
  for (int i = 0; i < 20000; ++i) tree += R"({"name": "a", "children": [)";
  tree += R"({"name": "b"})";
  for (int i = 0; i < 20000; ++i) tree += "]}";
  // Both texts are well-formed JSON, so depth is the only reason to refuse them. In the first, the
  // scene opens 2 brackets and each level 2 more, so 63 levels reach 128 and the next brace is the
  // 129th, at column 13 + 63 * 27 + 1 = 1715. In the second, 5 brackets are open before the value,
  // so the 124th "[" goes over, at column 67 + 124 = 191.
  const std::vector<ErrorCase> cases = {
      // Objects inside one another, as a saved game with a deep tree would hold them.
      {R"({"objects": [)" + tree + "]}",
       "T.json: nested deeper than 128 objects and lists at line 1, column 1715"},
      // A field value, which the value reader would follow down.
      {WithProbe(R"("numbers": )" + std::string(100000, '[') + std::string(100000, ']')),
       "T.json: nested deeper than 128 objects and lists at line 1, column 191"},
  };
  for (const ErrorCase& c : cases) {
    LoadResult result = Load(c.json);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.message);
    EXPECT_TRUE(scene().objects().empty());
  }
  // Within the bound a deep tree still loads whole.
  nlohmann::ordered_json deepest = {{"objects", {NestedObjects(63)}}};
  // The deepest tree of objects the text bound lets through: 2 brackets for the scene, 2 for each
  // of the 62 outer objects and 1 for the leaf make 127. One more level would need 129.
  ASSERT_TRUE(Load(deepest.dump()).ok);
  EXPECT_EQ(scene().objects().size(), 63u);
}

// Text can't hold more than 63 nested objects before the parser's bound of 128 stops it, so the
// builder's own bound of 64 is reached only with a tree that was never parsed.
TEST_F(SceneLoaderTest, ASavedTreeBuiltInMemoryIsBoundedByTheBuilderToo) {
  std::vector<GameObject*> made;
  // The braces make a list with one root object, the form BuildSaved is given here. With 65
  // levels, just the innermost object is too deep.
  const nlohmann::ordered_json objects = {NestedObjects(65)};
  LoadResult result = SceneLoader::BuildSaved(engine, "S", objects, made);
  EXPECT_FALSE(result.ok);
  // The place is long: the line keeps its start and its reason.
  EXPECT_EQ(result.error.rfind("S:/objects/0/children/0/", 0), 0u) << result.error;
  // The refused object lies 64 "/children/0" steps below /objects/0. Its full place would be over
  // 700 characters, so only the start and the end of the line are compared.
  const std::string reason = "/children/0: objects nested deeper than 64";
  EXPECT_EQ(result.error.substr(result.error.size() - reason.size()), reason);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(scene().objects().empty());
}

TEST_F(SceneLoaderTest, ARefusedFileLeavesNothingBehindAndRunsNoHooks) {
  GameObject* keeper = scene().CreateObject("Keeper", nullptr);
  scene().AddComponent<LoadProbe>(keeper);
  // Runs the created and enabled hooks of the keeper, whose notes are cleared below. Its start
  // hook is still due and runs in the first frame.
  scene().BringAlive({keeper});
  // Makes the object outlast a scene load. Without this the keeper could not be told from what the
  // refused scene should have left alone.
  scene().MarkPersistent(keeper);
  journal.clear();

  // The fault is found only in the last pass, after every object was made.
  LoadResult result = Load(R"~({"objects": [
    {"name": "Canvas", "components": {"LoadProbe": {"count": 1}},
     "children": [{"name": "Panel", "components": {"LoadProbe": {"target": "Keeper"}}}]},
    {"name": "Late", "components": {"LoadProbe": {"onPoke": ["Keeper:LoadProbe.Missing()"]}}}]})~");
  ASSERT_FALSE(result.ok);
  EXPECT_EQ(result.error,
            "T.json:/objects/1/components/LoadProbe/onPoke/0: no operation Missing on LoadProbe");
  // Only the keeper may remain. The refused file named it both as a reference and as a call
  // target, so it could be found during the load and still had to come through unchanged.
  ASSERT_EQ(scene().objects().size(), 1u);
  EXPECT_EQ(scene().objects()[0].get(), keeper);
  EXPECT_EQ(scene().Find("Panel"), nullptr);

  engine.Frame(1.0f / 64);
  // One note in all: the keeper's delayed start. The objects of the refused scene were made and
  // dropped without a created, enabled, start or removed note.
  EXPECT_EQ(journal, (std::vector<std::string>{"Keeper start"}));

  // The same scene, mended, loads beside the survivor.
  journal.clear();
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Canvas", "components": {"LoadProbe": {}}}]})").ok);
  // The new object is created and enabled within the load, while its start waits for a frame. The
  // keeper is not brought alive a second time.
  EXPECT_EQ(journal, (std::vector<std::string>{"Canvas created", "Canvas enabled"}));
}

TEST_F(SceneLoaderTest, NamesLeadToTheFilesObjectsFirstThenToSurvivors) {
  // "Shared" and "Buy" also occur in the file loaded below and "OnlyOld" does not, so the first
  // two test which object wins and the last one tests the fallback.
  for (const char* name : {"Shared", "OnlyOld", "Buy"}) {
    GameObject* survivor = scene().CreateObject(name, nullptr);
    scene().BringAlive({survivor});
    scene().MarkPersistent(survivor);
  }
  // Looked up before the load, because afterwards the name "Shared" belongs to two objects.
  GameObject* oldShared = scene().Find("Shared");
  GameObject* oldOnly = scene().Find("OnlyOld");

  // The probe comes first in the file: names may point forward.
  LoadResult result = Load(R"~({"objects": [
    {"name": "P", "components": {"LoadProbe": {
      "marks": ["Shared", "OnlyOld", "Buy", "Canvas/Panel/Buy", "Other/Buy", "Canvas/Buy"],
      "onPoke": ["Shared:LoadProbe.Reset()"]}}},
    {"name": "Canvas", "children": [
      {"name": "Panel", "children": [{"name": "Buy"}]},
      {"name": "Buy", "tag": "direct"}]},
    {"name": "Other", "children": [{"name": "Buy", "tag": "other"}]},
    {"name": "Shared", "components": {"LoadProbe": {}}}]})~");
  ASSERT_TRUE(result.ok) << result.error;

  GameObject* canvas = scene().Find("Canvas");
  // Reached by position and not by name, so the expected object doesn't depend on the lookup being
  // tested. Panel is Canvas's first child and Buy is Panel's first.
  GameObject* panelBuy = canvas->children()[0]->children()[0];
  const auto& marks = ProbeOn("P")->marks;
  ASSERT_EQ(marks.size(), 6u);
  EXPECT_NE(marks[0].get(), oldShared);
  EXPECT_EQ(marks[0]->name, "Shared");
  EXPECT_EQ(marks[1].get(), oldOnly);
  EXPECT_EQ(marks[2].get(), panelBuy);  // the first Buy of the file, depth first
  EXPECT_EQ(marks[3].get(), panelBuy);
  EXPECT_EQ(marks[4]->tag, "other");
  // The path "Canvas/Buy" means a direct child. The Buy inside Panel comes earlier in the file but
  // lies one step deeper, so it doesn't match.
  EXPECT_EQ(marks[5]->tag, "direct");
  // A call target follows the same rule as a reference. The old "Shared" has no LoadProbe, so
  // binding to it would have failed the load.
  EXPECT_EQ(ProbeOn("P")->onPoke.bindings[0].target.get(), marks[0]->GetComponent<LoadProbe>());
}

TEST_F(SceneLoaderTest, SceneNamesStayInsideTheScenesFolder) {
  // "scenes" is made of allowed letters and is refused all the same, as scenes.json in that folder
  // is the scene list. In the backslash case the name holds one backslash and the message shows
  // two, because the name is quoted with escapes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../Tiny", "bad scene name \"../Tiny\" (letters, digits, _ and - only)"},
      {"sub/Tiny", "bad scene name \"sub/Tiny\" (letters, digits, _ and - only)"},
      {"..\\Tiny", "bad scene name \"..\\\\Tiny\" (letters, digits, _ and - only)"},
      {"", "bad scene name \"\" (letters, digits, _ and - only)"},
      {"scenes", "bad scene name \"scenes\" (letters, digits, _ and - only)"},
      {"Foo", "no scene named Foo (assets/scenes/Foo.json not found)"},
  };
  for (const auto& [name, message] : cases) {
    LoadResult result = SceneLoader::Load(engine, name);
    EXPECT_FALSE(result.ok) << name;
    EXPECT_EQ(result.error, message);
  }
  // A good name still loads with the same engine after all the refusals.
  LoadResult tiny = SceneLoader::Load(engine, "Tiny");
  ASSERT_TRUE(tiny.ok) << tiny.error;
  EXPECT_NE(scene().Find("Tiny"), nullptr);
}

TEST_F(SceneLoaderTest, ASceneFileChangedOnDiskLoadsAsItIsNow) {
  // Each version keeps the file's size, so only its bytes tell them apart.
  const std::vector<std::pair<std::string, std::string>> versions = {
      {R"({"objects": [{"name": "Tiny"}]})", "Tiny"},
      {R"({"objects": [{"name": "Tinx"}]})", "Tinx"},  // renamed
      {R"({"objects": [{"name": "Tiny"]]})", ""},      // not JSON
      {R"({"objects": [{"nime": "Tiny"}]})", ""},      // no name
      {R"({"objects": [{"name": "Tiny"}]})", "Tiny"},  // as first read
  };
  // Each round parses the file as it was, replaces it and then loads, so a result kept from the
  // earlier bytes would show. An empty name marks a version that must fail to load.
  for (const auto& [file, name] : versions) {
    SceneLoader::ParseAhead("Tiny");  // the version before, as the game does beside its menu
    WriteAsset("scenes/Tiny.json", file);
    // Empties the scene first, so that finding the name afterwards proves this load made the
    // object and not an earlier round.
    scene().RemoveAllBut({});
    LoadResult result = SceneLoader::Load(engine, "Tiny");
    EXPECT_EQ(result.ok, !name.empty()) << file << ": " << result.error;
    if (!name.empty()) {
      EXPECT_NE(scene().Find(name), nullptr) << file;
    }
  }
  SceneLoader::ParseAhead("Ghost");  // no such file: nothing to parse, nothing thrown
  // A name that would leave the scenes folder is passed over without an exception too.
  SceneLoader::ParseAhead("../Tiny");
  // The same file's name in another assets folder is another file.
  LoadResult text = SceneLoader::LoadText(engine, "Tiny.json", R"({"objects": [{"name": "Other"}]})");
  ASSERT_TRUE(text.ok) << text.error;
  EXPECT_NE(scene().Find("Other"), nullptr);
  // A picture gone since the last load is missed again, not taken from that load.
  WriteAsset("scenes/Pictured.json",
             R"({"objects": [{"name": "P", "components": {"LoadProbe": {"picture": "ui/ok"}}}]})");
  // Loads once while the picture exists, so that anything remembered from a good load is in place
  // before the file is removed.
  ASSERT_TRUE(SceneLoader::Load(engine, "Pictured").ok);
  std::filesystem::remove(root() / "assets" / "sprites" / "ui" / "ok.png");
  LoadResult missing = SceneLoader::Load(engine, "Pictured");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("no picture ui/ok"), std::string::npos) << missing.error;
}

TEST_F(SceneLoaderTest, TheSceneListNamesScenesThatExist) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"scenes": ["Tiny"]})", ""},
      {R"({"scenes": []})",
       "scenes.json:/scenes: the list is empty: the first scene is the one the game opens"},
      {R"({"scenes": ["Tiny", "Ghost"]})",
       "scenes.json:/scenes/1: no scene named Ghost (assets/scenes/Ghost.json not found)"},
      {R"({"scenes": ["../Tiny"]})",
       "scenes.json:/scenes/0: bad scene name \"../Tiny\" (letters, digits, _ and - only)"},
      {R"({"scenes": ["Tiny", "Tiny"]})", "scenes.json:/scenes/1: Tiny is listed twice"},
      {R"({"scenes": "Tiny"})", "scenes.json:/scenes: expected a list of scene names"},
      {R"({"scene": ["Tiny"]})", "scenes.json:/scene: unknown key \"scene\" (the list has scenes)"},
      {R"({"scenes": ["Tiny"])",
       "scenes.json: not valid JSON at line 1, column 20: syntax error while "
       "parsing object - unexpected end of input; expected '}'"},
  };
  std::string error;
  // The fixture writes no scenes.json, so the first read meets a missing list and reports it
  // through the error text with an empty result.
  EXPECT_TRUE(SceneLoader::ReadSceneList(error).empty());
  EXPECT_EQ(error, "no scene list (assets/scenes/scenes.json not found)");
  for (const auto& [json, message] : cases) {
    WriteAsset("scenes/scenes.json", json);
    // The error string still holds the text of the round before, so a good list must also clear
    // it: the first case expects an empty error right after the missing-file message.
    std::vector<std::string> names = SceneLoader::ReadSceneList(error);
    EXPECT_EQ(error, message) << json;
    // A list is taken whole or not at all. "Tiny" followed by "Ghost" returns no names, although
    // the first one is valid.
    EXPECT_EQ(names, message.empty() ? std::vector<std::string>{"Tiny"} : std::vector<std::string>{});
  }
}

TEST(CallArgumentsTest, SplitsOnlyAtTopLevelCommas) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"  ", {}},
      {"1", {"1"}},
      {" 1 , \"a\" ", {"1", "\"a\""}},
      {R"("a, b", [1, 2], {"k": [3, 4]}, @Camera[1], Name:Type.Op(1, 2))",
       {R"("a, b")", "[1, 2]", R"({"k": [3, 4]})", "@Camera[1]", "Name:Type.Op(1, 2)"}},
      {R"~("say \"hi\", (ok)", 2)~", {R"~("say \"hi\", (ok)")~", "2"}},
  };
  // Commas inside quotes, escaped quotes, brackets, braces and parentheses don't split, so the
  // longest case gives five arguments and not nine. Blanks around an argument are trimmed, and a
  // text of nothing but blanks means no arguments.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseCallArguments(text), expected) << text;

  // An empty place beside a comma is an error, unlike a wholly empty text. The others leave a
  // bracket or quote open, close with the wrong kind, or close what was never opened.
  for (const char* bad : {"1,", ",1", "1,,2", "[1, 2", "(1]", "\"open", "1)"})
    EXPECT_THROW(ParseCallArguments(bad), CallSyntaxError) << bad;
}

TEST(CallExpressionTest, ObjectNamesMayHoldPunctuation) {
  // The object's name holds parentheses and the quoted argument holds a colon, a dot and a
  // parenthesis. Taking the first "(" as the start of the arguments, or the last ":" as the end of
  // the name, would cut this call in the wrong place.
  CallExpression call = CallExpression::Parse(" Panel (1):Button.Click(\"a:B.c(\", 2) ");
  EXPECT_EQ(call.object, "Panel (1)");
  EXPECT_EQ(call.type, "Button");
  EXPECT_EQ(call.operation, "Click");
  EXPECT_EQ(call.args, (std::vector<std::string>{"\"a:B.c(\"", "2"}));
  EXPECT_EQ(CallExpression::Parse("Canvas/Economy/Buy:Economy.Close()").object, "Canvas/Economy/Buy");
  // In order, these have no object, an empty object name, no parentheses and no operation name.
  // Each part is required.
  for (const char* bad : {"Economy.Close()", ":Economy.Close()", "A:Economy.Close", "A:Economy.(1)"})
    EXPECT_THROW(CallExpression::Parse(bad), CallSyntaxError) << bad;
}

}  // namespace
}  // namespace tl
