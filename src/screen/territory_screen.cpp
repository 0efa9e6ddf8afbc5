#include "screen/territory_screen.h"

#include <algorithm>

#include "military/territory.h"
#include "runtime/game_object.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/time.h"
#include "runtime/widgets/outline_renderer.h"
#include "runtime/widgets/sprite_renderer.h"
#include "screen/map_palette.h"

namespace tl {

namespace {

constexpr Color kNone{0, 0, 0, 0};

Color Toward(const Color& from, const Color& to, float share) {
  if (share >= 1) return to;  // exactly, not within a rounding of it
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
          from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

}  // namespace

void TerritoryScreen::Describe(TypeBuilder<TerritoryScreen>& t) {
  t.ShowsOnly().ScreenOf<Territory>().Field("shownPalette", &TerritoryScreen::shownPalette);
}

TerritoryScreen::Look TerritoryScreen::LookOf(const Territory& land, const MapPalette& palette) {
  const MapColours* c = palette.Current();
  if (!c) return {};
  if (land.isOwned) {
    const Color fill = land.isHome ? c->ours : c->conquered;
    if (land.UnderAttack()) return {fill, c->danger, palette.selectedWidth, palette.dangerDash, c->ourMark};
    return {fill, c->ourMark, palette.edgeWidth, 0, c->ourMark};
  }
  const Color fill = land.iHaveBorderline ? c->bordering : c->apart;
  // A war outranks the pick (one usually follows the other), the pick the border.
  if (land.AtWar()) return {fill, c->danger, palette.selectedWidth, palette.dangerDash, kNone};
  if (land.IsSelected()) return {fill, c->selectedMark, palette.selectedWidth, 0, kNone};
  if (land.iHaveBorderline) return {fill, c->borderMark, palette.edgeWidth, palette.dash, kNone};
  return {fill, kNone, palette.edgeWidth, palette.dash, kNone};
}

void TerritoryScreen::Created() {
  shape_ = gameObject()->GetComponent<SpriteRenderer>();
  marks_ = gameObject()->GetComponent<OutlineRenderer>();
  if (OutlineRenderer* marks = marks_.get(); marks && marks->points.empty())
    if (auto* area = gameObject()->GetComponent<PolygonCollider2D>()) marks->points = area->points;
}

void TerritoryScreen::Update() {
  // Each frame closes the share dt of the gap, so colours freeze while paused.
  // A map just made, or another palette chosen in the pause panel, shows its
  // colours at once.
  const MapColours* chosen = MapPalette::Chosen();
  Show(chosen && chosen->name != shownPalette ? 1 : std::clamp(Time::deltaTime(), 0.0f, 1.0f));
}

void TerritoryScreen::Show(float share) {
  const Territory* land = gameObject()->GetComponent<Territory>();
  const MapPalette* palette = MapPalette::main;
  if (!land || !palette || !palette->Current()) return;
  shownPalette = palette->Current()->name;
  const Look look = LookOf(*land, *palette);
  if (SpriteRenderer* shape = shape_.get()) shape->color = Toward(shape->color, look.fill, share);
  if (OutlineRenderer* marks = marks_.get()) {
    marks->color = look.edge;
    marks->width = look.width;
    marks->dash = look.dash;
    marks->hatchColor = look.hatch;
    marks->hatchSpacing = palette->hatchSpacing;
  }
}

}  // namespace tl
