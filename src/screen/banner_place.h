#pragma once
// Where a banner stands while it shows (an ending's countdown, a march on our
// land): the first of its places that covers no control and no panel's title
// now on the screen, so a warning never hides what the player must reach.

#include <vector>

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/ref.h"

namespace tl {

class BannerPlace : public Component {
  TL_COMPONENT(BannerPlace)

 public:
  /// Places to stand in, best first (placeholders: only their rectangles
  /// count); where every one covers something, the last.
  std::vector<Ref<GameObject>> places;
  /// Bold texts at least this large (reference pixels, as designed) count as titles.
  static constexpr float kTitleSize = 24;
  float titleSize = kTitleSize;

  void Update() override;

  /// Whether `rect` covers a control or a title outside `banner` that is in
  /// sight (no other panel over its middle), judged without the banner.
  static bool CoversSomething(const Scene& scene, const ScreenRect& rect, GameObject& banner,
                              float titleSize);
};

}  // namespace tl
