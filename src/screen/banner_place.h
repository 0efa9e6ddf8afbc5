#pragma once
// Where a banner stands while it shows (an ending's countdown, a march on our
// land): the first of its places that covers no control and no panel's title
// now on the screen, so a warning never hides what the player must reach.

#include <cstdint>
#include <vector>

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/ref.h"

namespace tl {

class CanvasGroup;
class Label;

/// What a look at the screen for covered controls rested on, so the look is
/// made again only when something that could change its answer changed: the
/// scene's layout generation (a panel opened, closed or moved, a widget shown
/// or hidden), a canvas group faded in or out or letting taps through, or a
/// title under the place gaining or losing its words.
class ScreenLook {
 public:
  /// Whether the answers of the last look still hold.
  bool Holds(const Scene& scene) const;
  /// Forgets the last look; what the next one sees is noted from here on.
  void Begin();
  /// The look is over: whatever the caller placed since `Begin` is part of what it rests on.
  void End(const Scene& scene);

 private:
  friend class BannerPlace;
  struct Title {
    const Label* label;
    bool worded;
  };
  struct Group {
    const CanvasGroup* group;
    bool seen;
    bool blocks;
  };
  void Note(const Label& label, bool worded);
  void Note(const CanvasGroup& group);

  bool looked_ = false;
  uint64_t generation_ = 0;
  // Pointers stay good while the generation holds: nothing is removed without moving it.
  std::vector<Title> titles_;
  std::vector<Group> groups_;
};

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
  /// `look`, if given, notes what the answer rests on.
  static bool CoversSomething(const Scene& scene, const ScreenRect& rect, const GameObject& banner,
                              float titleSize, ScreenLook* look = nullptr);

 private:
  ScreenLook look_;
};

}  // namespace tl
