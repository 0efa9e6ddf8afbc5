#pragma once
// The story: eleven pages of a localized text and a picture, paged with a
// next and a previous button; the next button on the last page, and the skip
// button on any page, lead back to the main menu. A counter shows the page.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Button;
class Image;
class Label;

class StoryScript : public Component {
  TL_COMPONENT(StoryScript)

 public:
  static constexpr int32_t kLastPage = 10;
  static inline const std::string menuScene = "MainMenu";

  Sprite newButtonSpr;  // the next button's look on the last page
  Ref<GameObject> previousButton;
  Ref<Button> nextButton;
  Ref<Label> storyText;
  Ref<Image> storyImage;
  Ref<Label> pageText;               // "3 / 11"
  Ref<Label> nextCaption;            // the next button's words
  std::string nextKey = "next";      // its text key on every page but the last
  std::string lastPageKey;           // on the last page, where the story ends ("Begin")
  std::vector<std::string> stories;  // one text key per page
  std::vector<Sprite> sprites;       // one picture per page
  int32_t index = 0;                 // the page shown, 0..kLastPage
  Sprite spr;                        // the next button's own look, taken at start

  void IncreaseIndex();
  void DecreaseIndex();
  /// Leaves the story for the main menu from any page.
  void Skip();

  void Start() override;
  void Update() override;

 private:
  Image* NextButtonImage() const;
};

}  // namespace tl
