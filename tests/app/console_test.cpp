/*
 * Drives the console with script lines and compares the text it prints, and checks how values
 * point at their descriptions and turn into JSON. The test component Gadget describes its members
 * to the type registry, so a path such as @Gadget.count reaches a real field, setter or operation.
 * The fixture builds a small scene in a live engine; Run feeds a script to the console and returns
 * what was printed, while tests also read the gadget directly to see what frames and taps did to
 * it. The log, notices, settings, game speed and Gadget::main are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include "app/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/console_values.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/screenshot.h"
#include "runtime/audio_output.h"
#include "runtime/audio_source.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/label.h"
#include "services/notice_log.h"

namespace tl {

TL_ENUM(GadgetMode, Idle, Busy, Broken)

struct GadgetPart {
  TL_TYPE(GadgetPart)

 public:
  std::string label;
  // The default shows when a script leaves the field out: {"label": "cog"} gives a part of weight
  // 1, and {"weight": 4} one with an empty label.
  float weight = 1;
};

// The order of the fields here is the order in the printed JSON, label before weight, and the
// expected texts compare it exactly.
void GadgetPart::Describe(TypeBuilder<GadgetPart>& t) {
  t.Field("label", &GadgetPart::label).Field("weight", &GadgetPart::weight);
}

/// A component with one member of every kind the console reads and writes,
/// and a record of what the frames and taps did to it.
class Gadget : public Component {
  TL_COMPONENT(Gadget)

 public:
  // Created sets it, and Removed and the fixture's TearDown clear it. Scripts reach it as
  // Gadget.main, so a stale pointer here would be followed by the next test's paths.
  static inline WorldInstance<Gadget> main;
  // The starting values from here down are part of the tests: the get cases expect 3, 0.5, "Busy"
  // and [1,2,3], and the failure test checks that count, mode and target still hold them at its
  // end.
  int32_t count = 3;
  float speed = 0.5f;
  // Empty is not the same as an empty text: without a value it prints as null, and "set
  // @Gadget.note null" brings it back to that.
  OptText note;
  GadgetMode mode = GadgetMode::Busy;
  Ref<GameObject> target;
  Ref<Camera> camera;
  std::vector<int32_t> numbers{1, 2, 3};
  std::vector<GadgetPart> parts{{"wheel", 2.5f}};
  // Set from a script to make the next Update throw, which shows how an error inside a frame is
  // reported.
  bool failInUpdate = false;

  float level() const { return level_; }
  // Described as the setter of the property "level", so a console set goes through this rule
  // instead of writing level_: setting -5 reads back as 0.
  void SetLevel(float value) { level_ = std::max(0.0f, value); }  // never below 0
  int32_t updates() const { return updates_; }

  int32_t Add(int32_t a, int32_t b) { return a + b; }
  std::string Echo(const std::string& text) { return text; }
  // Described under the same name as Echo, so the console has to choose by the number of
  // arguments: one reaches Echo, two reach this, and none is an error that names both counts.
  std::string EchoTimes(const std::string& text, int32_t times) {
    std::string out;
    for (int32_t i = 0; i < times; ++i) out += text;
    return out;
  }
  // Takes a null pointer on purpose: the script argument null must arrive as one, and "none"
  // proves that it did.
  std::string CameraName(Camera* cam) { return cam ? cam->gameObject()->name : "none"; }
  std::string ObjectName(GameObject* object) { return object ? object->name : "none"; }
  GadgetMode Mode(GadgetMode m) { return m; }
  float Half(float value) { return value / 2; }
  // Stands for any operation that throws. The console must turn the message into one error line,
  // so "first fault\nsecond fault\n" prints as "first fault; second fault".
  void Fail(const std::string& why) { throw std::runtime_error(why); }

  void Created() override { main = this; }
  // Clears the pointer only while it still means this gadget, so removing an older one does not
  // lose a newer one that has taken its place.
  void Removed() override {
    if (main == this) main = nullptr;
  }
  // Counts the frame and records the pointer before it may throw, so a failing frame still counts
  // in updates. Nothing is recorded while the pointer is up, so held.size() is the number of
  // frames the press lasted.
  void Update() override {
    ++updates_;
    const Input& input = scene().engine().input();
    if (input.pointerHeld()) held.push_back({input.pointerPosition(), input.pointerWentDown()});
    if (failInUpdate) throw std::runtime_error("update failed");
  }
  void Tapped() override { ++taps; }

  struct Held {
    Vector2 position;
    bool wentDown;
  };
  std::vector<Held> held;  // the pointer as each frame saw it while held
  int taps = 0;

 private:
  float level_ = 1;
  int32_t updates_ = 0;
};

// The names given here are what scripts and error messages use. "updates" has no setter, so
// setting it must fail, and "Echo" stands twice for its two overloads.
void Gadget::Describe(TypeBuilder<Gadget>& t) {
  t.Singleton("main", &Gadget::main)
      .Field("count", &Gadget::count)
      .Field("speed", &Gadget::speed)
      .Field("note", &Gadget::note)
      .Field("mode", &Gadget::mode)
      .Field("target", &Gadget::target)
      .Field("camera", &Gadget::camera)
      .Field("numbers", &Gadget::numbers)
      .Field("parts", &Gadget::parts)
      .Field("failInUpdate", &Gadget::failInUpdate)
      .Property("level", &Gadget::level, &Gadget::SetLevel)
      .ReadOnly("updates", &Gadget::updates)
      .Operation("Add", &Gadget::Add)
      .Operation("Echo", &Gadget::Echo)
      .Operation("Echo", &Gadget::EchoTimes)
      .Operation("CameraName", &Gadget::CameraName)
      .Operation("ObjectName", &Gadget::ObjectName)
      .Operation("Mode", &Gadget::Mode)
      .Operation("Half", &Gadget::Half)
      .Operation("Fail", &Gadget::Fail);
}

namespace {

namespace fs = std::filesystem;

/// Two cameras (the second hidden), a gadget on a tappable world object and
/// a label widget whose name holds a blank.
class ConsoleTest : public ::testing::Test {
 protected:
  // Runs once before the first ConsoleTest. The game's own types are registered, then the two that
  // exist only here; without them no scene could be addressed through @Gadget.
  static void SetUpTestSuite() {
    RegisterAllTypes();
    ComponentRegistry::Add<Gadget>();
    ComponentRegistry::Add<GadgetPart>();
  }

  // Starts each test from the same state: the log and notices of earlier tests are taken and
  // dropped, the speed is 1 and the settings are empty.
  void SetUp() override {
    Log::SetEcho(false);
    Log::TakeNew();
    NoticeLog::TakeNew();
    Time::SetTimeScale(1);
    Settings::Reset();
    // The process id keeps test processes that run at the same time out of each other's folder;
    // what an earlier run with the same id left is removed next.
    folder = fs::temp_directory_path() / ("tenlands_console_test_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Assets are read from the source tree, while what the game writes goes into the temporary
    // folder.
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, (folder / "data").string());

    Scene& scene = engine.scene();
    GameObject* mainCamera = scene.CreateObject("Main Camera", nullptr);
    mainCamera->localPosition = {0, 0, -10};
    scene.AddComponent<Camera>(mainCamera);
    GameObject* spare = scene.CreateObject("Spare Camera", nullptr);
    // Hidden, yet still counted as @Camera[1]. It also means that hiding the main camera leaves no
    // live one to tap through.
    spare->SetActive(false);
    scene.AddComponent<Camera>(spare);
    box = scene.CreateObject("Gadget Box", nullptr);
    // Off the centre, so that x and y cannot be mixed up unnoticed. The screen centre is (960,
    // 540) with 108 pixels to a unit and y pointing down, so (1, 1) lands at (1068, 432).
    box->localPosition = {1, 1, 0};
    gadget = scene.AddComponent<Gadget>(box);
    scene.AddComponent<BoxCollider2D>(box);
    GameObject* text = scene.CreateObject("Debug Text", nullptr);
    // The blank in the name makes scripts quote it, as in "Debug Text":Label.text.
    text->isWidget = true;
    scene.AddComponent<Label>(text)->text = "hello";
    scene.BringAlive({mainCamera, spare, box, text});
  }

  // Gadget::main is static and outlives the fixture, while the engine goes only after this has
  // run, so the pointer is cleared by hand.
  void TearDown() override {
    Gadget::main = nullptr;
    Settings::Reset();
    std::error_code ignored;
    // With an error code given, a folder that cannot be removed does not throw and so does not
    // fail the test.
    fs::remove_all(folder, ignored);
  }

  /// What the console prints for `script`.
  std::string Run(const std::string& script) {
    // Emptied first, so the result holds this script's lines alone. The scene, the game time and
    // errorCount() carry on from one Run to the next within a test.
    out.str("");
    std::istringstream in(script);
    console.Run(in);
    return out.str();
  }

  fs::path folder;
  // The order of these members matters: the engine takes audio, and the console takes the engine,
  // out and audio, so each must be built before the one that uses it and destroyed after it.
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  Console console{engine, out, &audio};
  // Plain pointers into the scene, which made both objects; the fixture never deletes them.
  GameObject* box = nullptr;
  Gadget* gadget = nullptr;
};

// Values only point at their description, so every value a field gives must
// point at that field's own one (the console and saved games compare them by
// address), and a temporary description must not be accepted at all.
static_assert(!std::is_constructible_v<Value, TypeDesc, Value::Data>);

// Compares descriptions by address, not by content. List elements are checked too, as each must
// point at the element description of its list's type.
TEST(ConsoleValuesTest, EveryValuePointsAtItsFieldsOneDescription) {
  Gadget gadget;
  const TypeInfo& type = TypeOf<Gadget>();
  for (const FieldInfo& field : type.fields) EXPECT_EQ(field.get(&gadget).type, field.type) << field.name;
  const FieldInfo* parts = type.FindField("parts");
  ASSERT_NE(parts, nullptr);
  Value list = parts->get(&gadget);
  for (const Value& part : std::get<ValueList>(list.data)) EXPECT_EQ(part.type, parts->type->element);
  EXPECT_EQ(type.FindField("camera")->type->typeInfo, &TypeStorage<Camera>());
  EXPECT_EQ(Value().type->kind, Kind::Void);
}

TEST(ConsoleValuesTest, PrintsEveryKindAsOneLineOfJson) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  GadgetPart part{"wheel \"A\"", 0.25f};
  TypeOf<GadgetPart>();
  // Held by reference because a Value keeps only the address. It is needed to build the value 7,
  // which no member of GadgetMode has.
  const TypeDesc& enumDesc = Traits<GadgetMode>::Desc();
  struct Case {
    Value value;
    std::string printed;
  };
  const Case cases[] = {
      {Traits<float>::ToValue(1000), "1000"},
      {Traits<float>::ToValue(0.5f), "0.5"},
      {Traits<float>::ToValue(-3.25f), "-3.25"},
      {Traits<float>::ToValue(0.1f), "0.1"},
      {Traits<float>::ToValue(100000), "100000"},  // plain digits, not 1e+05
      {Traits<float>::ToValue(12345678), "12345678"},
      {Traits<float>::ToValue(0.000001f), "0.000001"},
      {Traits<float>::ToValue(1e-7f), "1e-07"},  // only the extremes in exponent form
      {Traits<float>::ToValue(3e38f), "3e+38"},
      {Traits<float>::ToValue(inf), "Infinity"},
      {Traits<float>::ToValue(-inf), "-Infinity"},
      {Traits<float>::ToValue(std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {Traits<int32_t>::ToValue(-42), "-42"},
      {Traits<bool>::ToValue(true), "true"},
      {Traits<std::string>::ToValue("tab\there \u00e7"), "\"tab\\there \u00e7\""},
      {Traits<OptText>::ToValue(std::nullopt), "null"},
      {Traits<GadgetMode>::ToValue(GadgetMode::Broken), "\"Broken\""},
      {Value(enumDesc, int32_t{7}), "7"},  // not a member: shown as the number it holds
      {Traits<Color>::ToValue({1, 0.5f, 0, 1}), "[1,0.5,0,1]"},
      {Traits<Vector3>::ToValue({0.1f, -2, 10}), "[0.1,-2,10]"},
      {Traits<GameObject*>::ToValue(nullptr), "null"},
      {Traits<Sprite>::ToValue({"ui/button"}), "\"ui/button\""},
      {Traits<Sprite>::ToValue({}), "null"},
      {Traits<std::vector<float>>::ToValue({1.5f, 2}), "[1.5,2]"},
      {Traits<std::vector<int32_t>>::ToValue({}), "[]"},
      {Traits<GadgetPart>::ToValue(part), "{\"label\":\"wheel \\\"A\\\"\",\"weight\":0.25}"},
      {Traits<std::string>::ToValue(std::string("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleValues::Print(c.value), c.printed);
}

// Covers the ways a path can begin: a type's single instance, @Type with or without an index, a
// quoted object name with or without a component, and a static service.
TEST_F(ConsoleTest, GetFollowsPathsFromEveryKindOfStart) {
  struct Case {
    std::string path;
    std::string printed;
  };
  const Case cases[] = {
      {"Gadget.main", "\"Gadget Box\""},
      {"Gadget.main.count", "3"},
      {"@Gadget.speed", "0.5"},
      {"@Camera", "\"Main Camera\""},
      {"@Camera[1]", "\"Spare Camera\""},  // hidden objects count too
      {"@Camera[1].active", "false"},      // the object's own members
      {"@Camera[0].position", "[0,0,-10]"},
      {"\"Gadget Box\":Gadget.mode", "\"Busy\""},
      {"\"Gadget Box\".name", "\"Gadget Box\""},
      {"\"Debug Text\":Label.text", "\"hello\""},
      {"@Gadget.note", "null"},
      {"@Gadget.target", "null"},
      {"@Gadget.numbers", "[1,2,3]"},
      {"@Gadget.numbers[2]", "3"},
      {"@Gadget.parts[0]", "{\"label\":\"wheel\",\"weight\":2.5}"},
      {"@Gadget.parts[0].weight", "2.5"},
      {"@Gadget.Add(2, 3)", "5"},
      {"Time.timeScale", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run("get " + c.path), c.printed + "\n") << c.path;
  EXPECT_EQ(console.errorCount(), 0);
}

TEST_F(ConsoleTest, SetWritesThroughSettersAndPaths) {
  // One script, so each set works on what the lines before it left. A set that succeeds prints
  // nothing, which is why the expected text holds the answers of the gets alone.
  EXPECT_EQ(
      Run("set @Gadget.count 12\n"
          "get @Gadget.count\n"
          "set @Gadget.level -5\n"  // the property keeps its own rule
          "get @Gadget.level\n"
          "set @Gadget.speed Infinity\n"
          "get @Gadget.speed\n"
          "set @Gadget.speed 2\n"  // an integer is a fine float
          "get @Gadget.speed\n"
          "set @Gadget.mode 2\n"
          "get @Gadget.mode\n"
          "set @Gadget.mode \"Idle\"\n"
          "get @Gadget.mode\n"
          "set @Gadget.note \"two words\"\n"
          "get @Gadget.note\n"
          "set @Gadget.note null\n"
          "get @Gadget.note\n"
          "set @Gadget.target \"Debug Text\"\n"
          "get @Gadget.target\n"
          "set @Gadget.camera @Camera[1]\n"
          "get @Gadget.camera\n"
          "set @Gadget.numbers[1] 20\n"
          "get @Gadget.numbers\n"
          "set @Gadget.parts[0].label \"axle\"\n"
          "get @Gadget.parts\n"
          "set @Gadget.parts [{\"label\": \"cog\"}, {\"weight\": 4}]\n"
          "get @Gadget.parts\n"
          "set \"Gadget Box\".position [3, 4]\n"
          "get @Gadget.position\n"
          "set Time.timeScale 0.5\n"
          "get Time.timeScale\n"),
      "12\n0\nInfinity\n2\n\"Broken\"\n\"Idle\"\n\"two words\"\nnull\n\"Debug Text\"\n\"Spare Camera\"\n"
      "[1,20,3]\n[{\"label\":\"axle\",\"weight\":2.5}]\n"
      "[{\"label\":\"cog\",\"weight\":1},{\"label\":\"\",\"weight\":4}]\n[3,4,0]\n0.5\n");
  EXPECT_EQ(console.errorCount(), 0);
}

// The same text means different things by the parameter's kind: "Spare Camera" stays a text for
// Echo but finds an object for CameraName. Half(@Gadget.count) reads the integer 3, passes it as a
// float and gives 1.5.
TEST_F(ConsoleTest, CallConvertsArgumentsByTheDeclaredKinds) {
  struct Case {
    std::string call;
    std::string printed;
  };
  const Case cases[] = {
      {"@Gadget.Echo(\"a, (b) [c]\")", "\"a, (b) [c]\""},  // commas and brackets inside a text
      {"@Gadget.Echo(\"ab\", 3)", "\"ababab\""},           // overloads by the number of arguments
      {"@Gadget.Echo( \"x\" ,2 )", "\"xx\""},
      {"@Gadget.CameraName(\"Spare Camera\")", "\"Spare Camera\""},  // a reference by object name
      {"@Gadget.CameraName(@Camera[1])", "\"Spare Camera\""},        // or by a path
      {"@Gadget.CameraName(null)", "\"none\""},
      {"@Gadget.ObjectName(@Camera[1])", "\"Spare Camera\""},  // a component stands for its object
      {"@Gadget.ObjectName(\"Debug Text\":Label)", "\"Debug Text\""},
      {"@Gadget.Mode(\"Idle\")", "\"Idle\""},
      {"@Gadget.Mode(1)", "\"Busy\""},
      {"@Gadget.Half(3)", "1.5"},
      {"@Gadget.Half(-Infinity)", "-Infinity"},
      {"@Gadget.Half(@Gadget.count)", "1.5"},
      {"@Gadget.Add(@Gadget.Add(1, 2), 4)", "7"},
      {"Gadget.main.Echo(@Gadget.Echo(\"in\"))", "\"in\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Run("call " + c.call), c.printed + "\n") << c.call;
  EXPECT_EQ(console.errorCount(), 0);
}

TEST_F(ConsoleTest, EachFailureIsOneErrorLineAndTheScriptGoesOn) {
  struct Case {
    std::string line;
    std::string error;
  };
  // The frame limits follow from the default step of 1/64 second: "run 1e9" would need 1e9 * 64 =
  // 64000000000 frames, and 100000 seconds in steps of 1e-30 need 1e35.
  const Case cases[] = {
      {"fly away", "error: unknown command \"fly\""},
      {"get Nobody.name", "error: no object named Nobody"},
      {"get Gadget.count", "error: no object named Gadget (its single instance is Gadget.main)"},
      {"get Zeppelin.main", "error: no object named Zeppelin and no type of that name"},
      {"get @Nothing", "error: no component type named Nothing"},
      {"get @Camera[2]", "error: @Camera[2]: only 2 Camera exist now"},
      {"get @Gadget.colour", "error: no member colour on Gadget"},
      {"get @Gadget.numbers[3]", "error: @Gadget.numbers[3]: the list has 3 elements"},
      {"get @Gadget.count.more", "error: @Gadget.count is 3, which has no members"},
      {"get @Gadget.target.name", "error: @Gadget.target is null"},
      {"get @Gadget.Add", "error: Add of Gadget is an operation"},
      {"get Time", "error: Time is a static service"},
      {"get \"Debug Text\":Camera", "error: Debug Text has no Camera"},
      {"set @Gadget.updates 4", "error: cannot set @Gadget.updates: updates of Gadget can only be read"},
      {"set @Gadget.count 2.5", "error: cannot set @Gadget.count: 2.5: expected an integer"},
      {"set @Gadget.count \"many\"", "error: cannot set @Gadget.count: \"many\": expected an integer"},
      {"set @Gadget.mode \"Sleepy\"",
       "error: cannot set @Gadget.mode: \"Sleepy\": \"Sleepy\" is not a GadgetMode"},
      {"set @Gadget.mode 9", "error: cannot set @Gadget.mode: 9: 9 is not a GadgetMode value"},
      {"set @Gadget.count", "error: missing argument: set PATH VALUE"},
      {"set @Gadget.count twelve",
       "error: cannot set @Gadget.count: twelve is neither a JSON value nor a path"},
      {"set @Gadget.target \"Nobody\"",
       "error: cannot set @Gadget.target: \"Nobody\": no object named Nobody"},
      {"call @Gadget.Add(1)", "error: Gadget.Add takes 2 arguments, not 1"},
      {"call @Gadget.Echo()", "error: Gadget.Echo takes 1 or 2 arguments, not 0"},
      {"call @Gadget.Add(1, \"2\")", "error: argument 2 of Add: \"2\": expected an integer"},
      {"call @Gadget.Add(1,)", "error: Add(1,): argument 2 is empty"},
      {"call @Gadget.Echo(\"open)", "error: the arguments of @Gadget.Echo are not closed"},
      {"call @Gadget.Fly()", "error: no operation Fly on Gadget"},
      {"call @Gadget.count", "error: call needs an operation"},
      {"call @Gadget.Fail(\"the gadget exploded\")", "error: the gadget exploded"},
      {"call @Gadget.Fail(\"first fault\\nsecond fault\\n\")", "error: first fault; second fault"},
      {"frame 1.5", "error: the number of frames must be a whole number"},
      {"frame 2 fast", "error: the frame time must be a number, not fast"},
      {"run 1 0", "error: the frame time must be more than 0 seconds"},
      {"speed -1", "error: the game speed must be 0 or more"},
      {"speed 1e40", "error: the game speed 1e40 is out of range"},  // would be an infinite speed
      // Bounded, so a script line always ends.
      {"speed 1e8", "error: the game speed must be at most 3, the game's fastest"},
      {"frame 1e9", "error: the number of frames must be a whole number from 0 to 1000000"},
      {"frame 1 1e12", "error: the frame time must be from 0 to 3600 seconds"},
      {"run 1e9", "error: the run would take 64000000000 frames; one command runs at most 1000000"},
      {"run 100000 1e-30", "error: the run would take 1e+35 frames; one command runs at most 1000000"},
      {"run 10 4000", "error: the frame time must be at most 3600 seconds"},
      {"drag 0 0 100 100 1e12", "error: the number of frames must be a whole number from 1 to 1000000"},
      {"seed -3", "error: the seed must be a whole number from 0"},
      {"tap Nobody", "error: no object named Nobody"},
      {"tap \"Gadget Box\" 0", "error: the number of taps must be a whole number from 1 to 100000"},
      {"type \"Debug Text\" \"hi\"", "error: Debug Text has no TextField"},
      {"settings set lang [1]", "error: "},
      {"settings forget lang", "error: unknown settings action forget"},
      {"heard now", "error: unexpected \"now\": heard"},
  };
  int errors = 0;
  for (const Case& c : cases) {
    std::string printed = Run(c.line);
    // Compares the beginning only, so a case may leave the end of its message open, as "settings
    // set lang [1]" does with just "error: ".
    EXPECT_EQ(printed.rfind(c.error, 0), 0u) << c.line << "\n printed: " << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.line;
    // The console is shared by all the cases, so its count must grow by exactly one with each
    // line.
    EXPECT_EQ(console.errorCount(), ++errors) << c.line;
  }
  // Nothing failed half way: the scene and the gadget are as they were.
  EXPECT_EQ(Run("get @Gadget.count\nget @Gadget.mode\nget @Gadget.target"), "3\n\"Busy\"\nnull\n");
}

TEST_F(ConsoleTest, SceneRefusesNamesThatAreNoScene) {
  EXPECT_EQ(Run("scene NoSuchScene"),
            "error: no scene named NoSuchScene (assets/scenes/NoSuchScene.json not found)\n");
  // A name that climbs out of the scenes folder must be refused as well; its exact message is left
  // open.
  EXPECT_EQ(Run("scene ../secrets").rfind("error: ", 0), 0u);
  EXPECT_EQ(console.errorCount(), 2);
}

TEST_F(ConsoleTest, BlankLinesAndCommentsPrintNothing) {
  EXPECT_EQ(Run("\n   \n# get @Gadget.count\n  # indented comment\nget @Gadget.count\n"), "3\n");
  EXPECT_EQ(console.errorCount(), 0);
}

TEST_F(ConsoleTest, FramesRunAtTheGameSpeedAndRunCountsFramesNotSums) {
  Run("frame\nframe 3 0.5");
  // One frame and then three make four updates. The first lasts the default 1/64 second and the
  // others 0.5 each, hence the 1.5 below.
  EXPECT_EQ(gadget->updates(), 4);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 64 + 1.5f);
  // 0.1 added ten times stays short of 1; the run must still stop after ten frames.
  int before = gadget->updates();
  Run("run 1 0.1");
  EXPECT_EQ(gadget->updates() - before, 10);
  // At speed 0 the run still ends, because it counts frames, but game time stays at 1/64 + 2.5,
  // where the ten frames of 0.1 left it.
  Run("speed 0\nrun 1");
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 64 + 2.5f);
  // 32 frames of 1/64 are half a second, which speed 2 turns into one second of game time: 2.5
  // becomes 3.5.
  EXPECT_EQ(Run("speed 2\nframe 32\nget Time.timeScale"), "2\n");
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 64 + 3.5f);
}

TEST_F(ConsoleTest, ErrorsInsideAFrameAreLoggedNotCountedAsConsoleErrors) {
  // The second log prints an empty list, since the first already handed over the one error of the
  // one frame.
  EXPECT_EQ(Run("set @Gadget.failInUpdate true\nframe\nlog\nlog"),
            "[\"error: Gadget Box:Gadget Update: update failed\"]\n[]\n");
  EXPECT_EQ(console.errorCount(), 0);
}

TEST_F(ConsoleTest, TapReachesAWorldShapeThroughTheLiveCamera) {
  Run("tap \"Gadget Box\"");
  EXPECT_EQ(gadget->taps, 1);
  // The taps add up: one from before and three now make 4, and the refused tap further down must
  // leave it there.
  Run("tap \"Gadget Box\" 3");
  EXPECT_EQ(gadget->taps, 4);
  // Off the screen a player could not tap it.
  EXPECT_EQ(Run("set \"Gadget Box\".position [100, 0]\ntap \"Gadget Box\""),
            "error: Gadget Box is off the screen (at 11760, 540)\n");
  EXPECT_EQ(gadget->taps, 4);
  EXPECT_EQ(Run("set \"Main Camera\".active false\ntap \"Gadget Box\""),
            "error: no live camera to tap Gadget Box through\n");
}

TEST_F(ConsoleTest, TapAtAndDragPressWhereTheyAreTold) {
  // The gadget's box is at world (1, 1): screen (1068, 432) through the main camera.
  Run("tapat 1068 432\ntapat 10 10");
  // The first tap hits the box and the one at (10, 10) misses it, so one is counted.
  EXPECT_EQ(gadget->taps, 1);

  Run("drag 100 200 500 600 4");
  // The press has a frame of its own, then every frame moves a quarter of the way.
  ASSERT_EQ(gadget->held.size(), 5u);
  EXPECT_TRUE(gadget->held[0].wentDown);
  EXPECT_EQ(gadget->held[0].position, (Vector2{100, 200}));
  EXPECT_FALSE(gadget->held[1].wentDown);
  // From (100, 200) to (500, 600) in 4 frames is a step of (100, 100): the first moving frame is
  // at (200, 300) and the last exactly at the end point.
  EXPECT_EQ(gadget->held[1].position, (Vector2{200, 300}));
  EXPECT_EQ(gadget->held[4].position, (Vector2{500, 600}));
  // The drag must let go by itself, or later commands would run with the pointer still down.
  EXPECT_FALSE(engine.input().pointerHeld());
}

TEST_F(ConsoleTest, HeardNoticesAndLogHandOverWhatIsNewSinceTheLastLook) {
  GameObject* player = engine.scene().CreateObject("Player", nullptr);
  auto* source = engine.scene().AddComponent<AudioSource>(player);
  source->soundName = "Coin";
  engine.scene().BringAlive({player});
  source->Play();
  // Written straight to the output, after the Coin that Play started, so the expected list also
  // checks the order.
  audio.Note("stop()");
  NoticeLog::Record("No gold");
  Log::Info("saved");
  // Each command is given twice: the first takes what is new, the second must find nothing.
  EXPECT_EQ(Run("heard\nheard\nnotices\nnotices\nlog\nlog"),
            "[\"Coin\",\"stop()\"]\n[]\n[\"No gold\"]\n[]\n[\"info: saved\"]\n[]\n");
}

TEST_F(ConsoleTest, HeardNeedsTheSilentOutput) {
  std::ostringstream printed;
  // Without the silent output there is no record of sounds to read, so the command has to fail
  // with a message. It prints to a stream of its own, apart from the fixture's.
  Console windowed(engine, printed, nullptr);
  EXPECT_FALSE(windowed.Execute("heard"));
  EXPECT_EQ(printed.str(), "error: heard needs the silent sound output of a --headless run\n");
}

TEST_F(ConsoleTest, SettingsReadBackWhatWasStored) {
  EXPECT_EQ(Run("settings get lang\n"
                "settings set lang \"Turkish\"\n"
                "settings get lang\n"
                "settings set config 1\n"
                "settings get config\n"
                "settings get \"never stored\"\n"),
            "null\n\"Turkish\"\n1\nnull\n");
  // Read past the console, to show that the set reached the settings themselves.
  EXPECT_EQ(Settings::GetString("lang"), "Turkish");
  EXPECT_EQ(console.errorCount(), 0);
}

TEST_F(ConsoleTest, ScreenshotWritesAPictureFileThroughThePlatform) {
  // SetUp only removes this folder, and a screenshot into a folder that does not exist fails, as
  // the "missing" case below shows.
  fs::create_directories(folder);
  fs::path file = folder / "shot.png";
  HeadlessPlatform drawing(&WriteScreenshot);
  std::ostringstream printed;
  Console withPictures(engine, printed, &audio, &drawing);
  EXPECT_TRUE(withPictures.Execute("screenshot " + ConsoleValues::Quote(file.string())));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_GT(fs::file_size(file), 0u);
  EXPECT_FALSE(withPictures.Execute("screenshot " + (folder / "missing" / "shot.png").string()));
  // The error stands at the very start of the text, so the successful screenshot before it printed
  // nothing.
  EXPECT_EQ(printed.str().rfind("error: screenshot ", 0), 0u);

  // Neither a console without a back end nor a back end without a picture writer draws anything.
  HeadlessPlatform blind;
  Console blindConsole(engine, printed, &audio, &blind);
  const fs::path unwritten = folder / "unwritten.png";
  // Run uses the fixture's console, which was given no platform; blindConsole has one, but without
  // a picture writer. Both must report an error and leave no file behind.
  EXPECT_EQ(Run("screenshot " + ConsoleValues::Quote(unwritten.string())).rfind("error: screenshot ", 0), 0u);
  EXPECT_FALSE(blindConsole.Execute("screenshot " + ConsoleValues::Quote(unwritten.string())));
  EXPECT_FALSE(fs::exists(unwritten));
}

}  // namespace
}  // namespace tl
