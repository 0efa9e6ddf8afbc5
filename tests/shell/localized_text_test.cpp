// Fixed labels take their text from their key when the scene starts, and a
// language button reloads the scene in the new language.

#include "shell/localized_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/engine.h"
#include "runtime/scene_loader.h"
#include "runtime/widgets/label.h"
#include "shell/language_button.h"
#include "shell/language_setter.h"
#include "shell_fixture.h"

namespace tl::test {
namespace {

// Checks when a label takes its text from its key and what happens if there is none. The simple
// tests build a label reading "scene text", bring it alive and run a frame; only in that first
// frame is the key looked up in the current language, so the language must be set before it. A
// failed lookup leaves the old text and logs one error. The last two tests write small scene files
// instead and load them through the engine, then switch language through LanguageSetter.
class LocalizedTextTest : public ShellFixture {
 protected:
  Label* MakeLabel(const std::string& name, const std::string& key) {
    // The object's name matters, since error messages end with it in brackets.
    GameObject* object = MakeWidget(name);
    Label* label = Add<Label>(object);
    label->text = "scene text";
    // The key is set before the caller brings the scene alive, so the first lookup already sees
    // it.
    Add<LocalizedText>(object)->key = key;
    return label;
  }
};

TEST_F(LocalizedTextTest, KeyWithTextFillsTheLabelOtherwiseTheSceneTextStaysAndIsReported) {
  struct Case {
    const char* key;
    const char* shown;
    const char* error;  // "" for none
  };
  // An empty text counts the same as a missing one. An empty key is not passed over either: it is
  // looked up and reported as 'English/' with nothing after the slash.
  const Case cases[] = {
      {"title", "Tenlands", ""},
      {"empty_text", "scene text",
       "error: Couldn't find 'English/empty_text' in language_data.json file! (Label)"},
      {"absent", "scene text", "error: Couldn't find 'English/absent' in language_data.json file! (Label)"},
      {"", "scene text", "error: Couldn't find 'English/' in language_data.json file! (Label)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Removes the label of the round before, which would otherwise share the scene with the new
    // one.
    scene().ClearForSceneChange();
    Label* label = MakeLabel("Label", c.key);
    BringAlive();
    EXPECT_EQ(label->text, "scene text") << "localized only when the scene starts";
    Frame();
    EXPECT_EQ(label->text, c.shown);
    std::vector<std::string> expected;
    // Cases without an error expect an entirely empty log, not merely one without this message.
    if (*c.error) expected.push_back(c.error);
    EXPECT_EQ(Log::TakeNew(), expected);
  }
}

TEST_F(LocalizedTextTest, MessageNamesTheCurrentLanguage) {
  Settings::SetString("lang", "Turkish");
  Label* label = MakeLabel("StoryCaption", "story_0");
  BringAlive();
  Frame();
  EXPECT_EQ(label->text, "scene text");
  EXPECT_EQ(Log::TakeNew(),
            std::vector<std::string>{
                "error: Couldn't find 'Turkish/story_0' in language_data.json file! (StoryCaption)"});
}

TEST_F(LocalizedTextTest, LabelIsLocalizedOnceNotEveryFrame) {
  Label* label = MakeLabel("Title", "title");
  BringAlive();
  Frame();
  // Writing the setting directly does not touch labels that have already started; the switch
  // through SetLang, tested below, is what refills them.
  Settings::SetString("lang", "Turkish");
  Frame(3);
  EXPECT_EQ(label->text, "Tenlands");
}

TEST_F(LocalizedTextTest, LanguageButtonRefillsEveryLabelInPlaceAndMarksItsLanguage) {
  // The Settings panel starts inactive, so the file also holds a label and a language button that
  // have not started when the scene opens.
  std::ofstream(Files::Join(Files::assetsFolder(), "scenes/Menu.json")) << R"({"objects": [
    {"name": "Setter", "components": {"LanguageSetter": {}}},
    {"name": "Title", "components": {"Label": {"text": "scene text"}, "LocalizedText": {"key": "title"}}},
    {"name": "Settings", "active": false, "children": [
      {"name": "Hidden", "components": {"Label": {"text": "scene text"}, "LocalizedText": {"key": "title"}}},
      {"name": "TurkishButton", "components": {"LanguageButton": {"language": "Turkish", "mark": "TurkishMark"}},
       "children": [{"name": "TurkishMark"}]}
    ]}
  ]})";
  engine.SetSceneList({"Sandbox", "Menu"});
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Menu", error)) << error;
  Frame();
  Label* title = scene().Find("Title")->GetComponent<Label>();
  EXPECT_EQ(title->text, "Tenlands");

  GameObject* settings = scene().Find("Settings");
  settings->SetActive(true);  // the player is on the settings panel
  Frame();
  // The button names Turkish while the current language is English, so its mark is hidden once the
  // panel has been open for a frame.
  GameObject* mark = scene().Find("TurkishMark");
  EXPECT_FALSE(mark->active());

  scene().Find("Setter")->GetComponent<LanguageSetter>()->SetLang("Turkish");
  EXPECT_EQ(Language::GetLanguage(), "Turkish");
  Frame();
  EXPECT_EQ(scene().name(), "Menu");
  // Comparing the object itself, not just its name, tells staying in place from a reload, which
  // would build a new panel, closed as in the file.
  EXPECT_EQ(scene().Find("Settings"), settings) << "the scene was reloaded, so the open panel closed";
  EXPECT_TRUE(settings->active());
  EXPECT_TRUE(mark->active());
  EXPECT_EQ(title->text, "On Diyar");
  settings->SetActive(false);
  // No frame runs between this call and the checks below, and the panel is closed, so the refill
  // must happen inside SetLang and reach inactive objects too.
  scene().Find("Setter")->GetComponent<LanguageSetter>()->SetLang("English");
  EXPECT_EQ(scene().Find("Hidden")->GetComponent<Label>()->text, "Tenlands") << "hidden labels change too";
  EXPECT_FALSE(mark->active());
  EXPECT_TRUE(Log::TakeNew().empty());
}

TEST_F(LocalizedTextTest, SceneOutsideTheListIsReloadedByName) {
  std::ofstream(Files::Join(Files::assetsFolder(), "scenes/Probe.json"))
      << R"({"objects": [{"name": "Setter", "components": {"LanguageSetter": {}}}]})";
  // Probe is not in this list, so it can be found only by its name. The switch must leave the same
  // scene open and log nothing.
  engine.SetSceneList({"Sandbox"});
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Probe", error)) << error;
  GameObject* before = scene().Find("Setter");
  before->GetComponent<LanguageSetter>()->SetLang("English");
  Frame();
  EXPECT_EQ(scene().name(), "Probe");
  EXPECT_NE(scene().Find("Setter"), nullptr);
  EXPECT_TRUE(Log::TakeNew().empty());
}

}  // namespace
}  // namespace tl::test
