// The story pages: what each page shows, the button looks, and the way out.

#include "shell/story_script.h"

#include <gtest/gtest.h>

#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "shell_fixture.h"

namespace tl::test {
namespace {

// Steps a StoryScript through eleven pages and reads what its text, picture and two buttons show.
// SetUp fills the script's references and page lists before it comes alive; the tests then move
// the index and let a frame pass, after which the widgets must match the page. Stepping on from
// the last page leads to the menu scene.
class StoryScriptTest : public ShellFixture {
 protected:
  void SetUp() override {
    GameObject* object = Make("StoryManager");
    story = Add<StoryScript>(object);
    story->previousButton = MakeWidget("PreviousButton");
    GameObject* next = MakeWidget("NextButton");
    // The script keeps this first look in spr and returns to it when the player leaves the last
    // page, so it must be set before BringAlive.
    Add<Image>(next)->sprite = {"ui/button_dark"};
    story->nextButton = Add<Button>(next);
    story->storyText = Add<Label>(MakeWidget("StoryText"));
    story->storyImage = Add<Image>(MakeWidget("StoryImage"));
    story->newButtonSpr = {"ui/button"};
    // Eleven entries in both lists make 0 the first index and 10 the last, the one page where the
    // next button wears newButtonSpr.
    for (int i = 0; i < 11; ++i) {
      story->stories.push_back("story_" + std::to_string(i));
      story->sprites.push_back({"story/story_" + std::to_string(i)});
    }
    scene().SetName("Story");
    BringAlive();
    Frame();
  }
  std::string NextLook() { return story->nextButton->gameObject()->GetComponent<Image>()->sprite.name; }
  StoryScript* story = nullptr;
};

TEST_F(StoryScriptTest, EachPageShowsItsTextPictureAndButtons) {
  EXPECT_EQ(story->spr.name, "ui/button_dark");
  struct Page {
    int index;
    std::string text;  // only story_0 and story_1 have texts in this file
    bool previousShown;
    std::string nextLook;
  };
  const Page pages[] = {
      {0, "Once", false, "ui/button_dark"}, {1, "Then", true, "ui/button_dark"},
      {2, "", true, "ui/button_dark"},      {9, "", true, "ui/button_dark"},
      {10, "", true, "ui/button"},
  };
  // The index only moves forward here, so the pages must stay in rising order.
  for (const Page& page : pages) {
    SCOPED_TRACE("page " + std::to_string(page.index));
    while (story->index < page.index) story->IncreaseIndex();
    Frame();
    EXPECT_EQ(story->storyText->text, page.text);
    EXPECT_EQ(story->storyImage->sprite.name, "story/story_" + std::to_string(page.index));
    EXPECT_EQ(story->previousButton->active(), page.previousShown);
    EXPECT_EQ(NextLook(), page.nextLook);
  }
}

TEST_F(StoryScriptTest, NextOnTheLastPageLoadsTheMenuAndBackRestoresTheLook) {
  while (story->index < 10) story->IncreaseIndex();
  Frame();
  story->DecreaseIndex();
  Frame();
  EXPECT_EQ(story->index, 9);
  EXPECT_EQ(NextLook(), "ui/button_dark");
  story->IncreaseIndex();
  // From page 9 the first call reaches page 10, and this second one asks for the menu and leaves
  // the index at 10.
  story->IncreaseIndex();
  EXPECT_EQ(story->index, 10);
  Frame();
  EXPECT_EQ(scene().name(), "MainMenu");
  EXPECT_NE(scene().Find("MainMenuMarker"), nullptr);
}

TEST_F(StoryScriptTest, PreviousOnTheFirstPageStaysThere) {
  story->DecreaseIndex();
  Frame();
  EXPECT_EQ(story->index, 0);
  EXPECT_EQ(story->storyText->text, "Once");
  EXPECT_TRUE(Log::TakeNew().empty());
}

// Page 7 exists among the eleven texts but not among the five pictures, so checking only one of
// the lists would not be enough.
TEST_F(StoryScriptTest, TooFewPagesIsReportedNotReadPastTheEnd) {
  story->sprites.resize(5);
  story->index = 7;
  Frame();
  std::vector<std::string> log = Log::TakeNew();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("StoryScript has no page 7 (11 texts, 5 pictures)"), std::string::npos)
      << log.front();
}

}  // namespace
}  // namespace tl::test
