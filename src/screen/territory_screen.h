#pragma once
// A map region as the player sees it: its picture eases toward the colour of
// what the region is (our land, land we won, a rival bordering us or one
// apart), and the marks over it say the same without colour: our land
// hatched, a bordering rival dashed, the picked rival edged wide, a land at
// war or under attack edged in short danger dashes.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/value.h"

namespace tl {

class MapPalette;
class OutlineRenderer;
class SpriteRenderer;
class Territory;

class TerritoryScreen : public Component {
  TL_COMPONENT(TerritoryScreen)

 public:
  /// What a region shows: its fill and the marks drawn over it.
  struct Look {
    Color fill;
    Color edge{0, 0, 0, 0};   // fully clear draws none
    float width = 0;          // of the edge, reference pixels
    float dash = 0;           // 0 for a solid edge
    Color hatch{0, 0, 0, 0};  // fully clear draws none
  };
  /// The look of `land` in the palette's chosen colours.
  static Look LookOf(const Territory& land, const MapPalette& palette);

  // The palette whose colour the picture shows or eases toward. Kept with the
  // picture's colour in a saved game, so a game taken up again eases on as
  // it would have; a game from before it, or another palette, snaps.
  std::string shownPalette;

  void Created() override;
  void Update() override;

 private:
  /// Eases the fill by `share` of the way and sets the marks.
  void Show(float share);

  Ref<SpriteRenderer> shape_;   // the drawn region
  Ref<OutlineRenderer> marks_;  // over it; its edge is the tap shape's when the scene gives none
};

}  // namespace tl
