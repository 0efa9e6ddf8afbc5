/*
 * Checks how typed records are loaded from JSON files under assets/data, first directly through
 * DataAssets::Load and then through an AssetRef field of a component in a scene. The fixture
 * points Files at a temporary folder, and each test writes the assets it needs there before
 * loading them. The probe types list their fields in Describe, and the JSON keys are matched
 * against that list. Faults in an asset surface as a DataAssetError when loaded directly, and as
 * the error of the LoadResult when a scene names the asset.
 */
#include "runtime/data_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/engine_test.h"
#include "../support/temp_folder.h"
#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/game_object.h"
#include "runtime/scene_loader.h"

namespace tl {
namespace {

struct AssetProbe {
  TL_TYPE(AssetProbe)

 public:
  std::string title;
  int32_t count = 0;
  std::vector<std::string> items;
  Sprite picture;
};

// The names given here are the JSON keys; a key that is not among them is refused. The four fields
// cover text, an integer, a list and a picture.
void AssetProbe::Describe(TypeBuilder<AssetProbe>& t) {
  t.Field("title", &AssetProbe::title)
      .Field("count", &AssetProbe::count)
      .Field("items", &AssetProbe::items)
      .Field("picture", &AssetProbe::picture);
}

/// Another record type, to claim an asset already loaded as an AssetProbe.
struct OtherAssetProbe {
  TL_TYPE(OtherAssetProbe)

 public:
  std::string title;
};

void OtherAssetProbe::Describe(TypeBuilder<OtherAssetProbe>& t) {
  t.Field("title", &OtherAssetProbe::title);
}

class AssetHolder : public Component {
  TL_COMPONENT(AssetHolder)

 public:
  // Empty when the scene says null, so it has to be tested before use.
  AssetRef<AssetProbe> asset;
};

void AssetHolder::Describe(TypeBuilder<AssetHolder>& t) {
  t.Field("asset", &AssetHolder::asset);
}

class DataAssetsTest : public test::EngineTest {
 protected:
  DataAssetsTest() {
    // The scene texts below name the component as "AssetHolder", which the loader can resolve only
    // once the type is registered.
    ComponentRegistry::Add<AssetHolder>();
    Files::SetRoots(folder / "assets", folder / "data");
    // The one picture that exists here. Assets name it as "faces/one", without the folder and the
    // ending, while "faces/none" has no file behind it.
    Write("sprites/faces/one.svg", "<svg/>");
  }

  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path file = folder.path() / "assets" / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test loads it. Writing the same name again replaces the old contents.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The asset name may hold folders: "probes/full" becomes assets/data/probes/full.json.
  void WriteAsset(const std::string& name, const std::string& json) { Write("data/" + name + ".json", json); }

  /// The message of loading `name`, or "" when it loads.
  std::string LoadError(const std::string& name) {
    // Other kinds of exception are not caught and fail the test, so a fault must arrive as a
    // DataAssetError.
    try {
      DataAssets::Load<AssetProbe>(name);
    } catch (const DataAssetError& e) {
      return e.what();
    }
    return "";
  }

  test::TempFolder folder;
};

TEST_F(DataAssetsTest, FieldsAreReadAndOneInstanceIsShared) {
  WriteAsset("probes/full", R"({"title": "Full", "count": 3, "items": ["a", "b"], "picture": "faces/one"})");
  auto first = DataAssets::Load<AssetProbe>("probes/full");
  EXPECT_EQ(first->title, "Full");
  EXPECT_EQ(first->count, 3);
  EXPECT_EQ(first->items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(first->picture.name, "faces/one");

  // A later lookup neither rereads the file nor makes a second instance.
  WriteAsset("probes/full", R"({"title": "Changed"})");
  auto second = DataAssets::Load<AssetProbe>("probes/full");
  EXPECT_EQ(second.get(), first.get());
  EXPECT_EQ(second->title, "Full");
}

TEST_F(DataAssetsTest, NamesMayHoldBlanksAndOmittedFieldsKeepTheirDefaults) {
  // The blank belongs to the name and to the file's name alike. `count` is left out of the JSON
  // and keeps the 0 from its declaration.
  WriteAsset("Active Probes", R"({"title": "Blank"})");
  auto probe = DataAssets::Load<AssetProbe>("Active Probes");
  EXPECT_EQ(probe->title, "Blank");
  EXPECT_EQ(probe->count, 0);
}

TEST_F(DataAssetsTest, UnusableAssetsAreRefusedWithFilePlaceAndReason) {
  WriteAsset("bad/syntax", R"({"title": "x",)");
  WriteAsset("bad/array", R"(["title"])");
  WriteAsset("bad/key", R"({"title": "x", "colour": "red"})");
  WriteAsset("bad/kind", R"({"count": "three"})");
  // Many JSON parsers silently keep one of two equal keys; here the repetition has to be reported.
  WriteAsset("bad/twice", R"({"title": "x", "title": "y"})");
  WriteAsset("bad/picture", R"({"picture": "faces/none"})");
  // A message holds the file, then the path of the place within it, then the reason, as in
  // key.json, /colour, no field. The last four cases are refused for the name itself: it climbs
  // out of the folder, is absolute, has an empty part or is empty.
  struct Case {
    const char* name;
    const char* message;  // a part the error must hold
  } cases[] = {
      {"bad/missing", "assets/data/bad/missing.json: no such data asset"},
      {"bad/syntax", "assets/data/bad/syntax.json: not valid JSON at line 1"},
      {"bad/array", "assets/data/bad/array.json: expected one JSON object of AssetProbe fields"},
      {"bad/key", "assets/data/bad/key.json:/colour: no field colour on AssetProbe"},
      {"bad/kind", "assets/data/bad/kind.json:/count: expected an integer"},
      {"bad/twice", "assets/data/bad/twice.json:/title: the key \"title\" is written twice"},
      {"bad/picture", "assets/data/bad/picture.json:/picture: no picture faces/none"},
      {"../outside", "bad data asset name \"../outside\""},
      {"/etc/passwd", "bad data asset name \"/etc/passwd\""},
      {"bad//double", "bad data asset name"},
      {"", "bad data asset name \"\""},
  };
  // On a mismatch the asset is loaded a second time for the printed message; this gives the same
  // text because failures are not kept.
  for (const Case& c : cases)
    EXPECT_NE(LoadError(c.name).find(c.message), std::string::npos) << c.name << ": " << LoadError(c.name);

  // A fixed file loads on the next try: a failure is not remembered.
  WriteAsset("bad/key", R"({"title": "fixed"})");
  EXPECT_EQ(LoadError("bad/key"), "");
}

TEST_F(DataAssetsTest, OneNameIsOneTypeOfAsset) {
  WriteAsset("probes/typed", R"({"title": "Typed"})");
  // The returned pointer is dropped at once, yet the name stays claimed by AssetProbe.
  DataAssets::Load<AssetProbe>("probes/typed");
  try {
    DataAssets::Load<OtherAssetProbe>("probes/typed");
    // FAIL records the failure and returns from the test, so the catch below sees only what Load
    // throws.
    FAIL() << "loaded one asset as two types";
  } catch (const DataAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("already in use as a AssetProbe, not a OtherAssetProbe"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(DataAssetsTest, SceneFieldsNameAssetsAndReportTheirFaults) {
  WriteAsset("probes/scene", R"({"title": "In scene"})");
  WriteAsset("probes/broken", R"({"nope": 1})");
  // The text is loaded under the name T.json, which then stands at the head of the error messages
  // checked below.
  LoadResult ok = SceneLoader::LoadText(engine, "T.json", R"({"objects": [
    {"name": "Holder", "components": {"AssetHolder": {"asset": "probes/scene"}}},
    {"name": "Empty", "components": {"AssetHolder": {"asset": null}}}]})");
  ASSERT_TRUE(ok.ok) << ok.error;
  auto* holder = scene().Find("Holder")->GetComponent<AssetHolder>();
  ASSERT_TRUE(holder->asset);
  // The scene and a direct load must share one instance, not merely equal contents.
  EXPECT_EQ(holder->asset.get(), DataAssets::Load<AssetProbe>("probes/scene").get());
  EXPECT_FALSE(scene().Find("Empty")->GetComponent<AssetHolder>()->asset);

  // The field reads back as the name, which is how the console prints it.
  Value value = TypeOf<AssetHolder>().FindField("asset")->get(holder);
  EXPECT_EQ(value.type->kind, Kind::DataAsset);
  EXPECT_EQ(std::get<OptText>(value.data), OptText("probes/scene"));

  // When the asset itself is at fault, the message holds two places: first the field in the scene,
  // then the file and key in the asset. A badly formed name or a value of the wrong kind is
  // reported at the scene field.
  struct Case {
    const char* written;
    const char* message;
  } cases[] = {
      {R"("probes/broken")",
       "T.json:/objects/0/components/AssetHolder/asset: "
       "assets/data/probes/broken.json:/nope: no field nope on AssetProbe"},
      {R"("probes/absent")", "assets/data/probes/absent.json: no such data asset"},
      {R"("../up")", "T.json:/objects/0/components/AssetHolder/asset: bad AssetProbe data asset name"},
      {"7", "expected a AssetProbe data asset name, or null"},
  };
  for (const Case& c : cases) {
    // `written` is pasted in as raw JSON, so the names bring their own quotes and 7 stays a
    // number.
    LoadResult bad = SceneLoader::LoadText(
        engine, "T.json",
        std::string(R"({"objects": [{"name": "H", "components": {"AssetHolder": {"asset": )") + c.written +
            "}}}]}");
    EXPECT_FALSE(bad.ok) << c.written;
    EXPECT_NE(bad.error.find(c.message), std::string::npos) << bad.error;
  }
}

}  // namespace
}  // namespace tl
