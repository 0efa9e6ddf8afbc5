/*
 * Shows a story page by page, with `index` as the one piece of state behind it. The buttons'
 * operations only move the index or leave for the menu scene; Update then redraws text, picture,
 * counter and buttons from it on each frame. Start has to save the next button's own look first,
 * because Update writes over it.
 */
#include "shell/story_script.h"

#include <stdexcept>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/image.h"
#include "services/screen_text.h"

namespace tl {

void StoryScript::Describe(TypeBuilder<StoryScript>& t) {
  t.Field("newButtonSpr", &StoryScript::newButtonSpr)
      .Field("previousButton", &StoryScript::previousButton)
      .Field("nextButton", &StoryScript::nextButton)
      .Field("storyText", &StoryScript::storyText)
      .Field("storyImage", &StoryScript::storyImage)
      .Field("pageText", &StoryScript::pageText)
      .Field("nextCaption", &StoryScript::nextCaption)
      .Field("nextKey", &StoryScript::nextKey)
      .Field("lastPageKey", &StoryScript::lastPageKey)
      .Field("stories", &StoryScript::stories)
      .Field("sprites", &StoryScript::sprites)
      .Field("index", &StoryScript::index)
      .Field("spr", &StoryScript::spr)
      .Operation("IncreaseIndex", &StoryScript::IncreaseIndex)
      .Operation("DecreaseIndex", &StoryScript::DecreaseIndex)
      .Operation("Skip", &StoryScript::Skip);
}

// On the last page, or past it, the same button leaves the story, so this call cannot push the
// index beyond kLastPage.
void StoryScript::IncreaseIndex() {
  if (index >= kLastPage)
    Skip();
  else
    ++index;
}

void StoryScript::DecreaseIndex() {
  // The button is hidden on the first page, but a bound call must not page past it either.
  if (index > 0) --index;
}

void StoryScript::Skip() {
  scene().engine().LoadScene(menuScene);
}

// Without this copy, paging back from the last page could not give the button its first look
// again.
void StoryScript::Start() {
  if (Image* look = NextButtonImage()) spr = look->sprite;
}

void StoryScript::Update() {
  if (previousButton) previousButton->SetActive(index != 0);
  // A negative index would turn into a huge page number, so the sign is tested on `index` itself.
  // Both lists need an entry for the page: with 11 texts but 9 pictures, index 9 throws.
  size_t page = static_cast<size_t>(index);
  if (index < 0 || page >= stories.size() || page >= sprites.size())
    throw std::out_of_range("StoryScript has no page " + std::to_string(index) + " (" +
                            std::to_string(stories.size()) + " texts, " + std::to_string(sprites.size()) +
                            " pictures)");
  SetText(storyText, Localized(stories[page]));
  SetText(pageText, std::to_string(index + 1) + " / " + std::to_string(kLastPage + 1));
  if (storyImage) storyImage->sprite = sprites[page];
  if (Image* look = NextButtonImage()) look->sprite = index == kLastPage ? newButtonSpr : spr;
  // The last page's button ends the story, and says so.
  const std::string& captionKey = index == kLastPage && !lastPageKey.empty() ? lastPageKey : nextKey;
  // With no last page key the caption falls back to nextKey, and if that is empty too the words
  // already there stay.
  if (nextCaption && !captionKey.empty()) SetText(nextCaption, Localized(captionKey));
}

// Null stands for a missing button as well as for a button without an image, so callers test the
// result.
Image* StoryScript::NextButtonImage() const {
  return nextButton ? nextButton->gameObject()->GetComponent<Image>() : nullptr;
}

}  // namespace tl
