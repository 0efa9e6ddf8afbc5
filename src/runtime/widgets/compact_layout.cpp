#include "runtime/widgets/compact_layout.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"

namespace tl {

void CompactLayout::Describe(TypeBuilder<CompactLayout>& t) {
  // Where a widget sits changes nothing in the game: a copy run on the side skips it.
  t.ShowsOnly()
      .Field("offset", &CompactLayout::offset)
      .Field("size", &CompactLayout::size)
      .Field("fontSize", &CompactLayout::fontSize)
      .Field("shown", &CompactLayout::shown)
      .Field("designedOffset", &CompactLayout::designedOffset)
      .Field("designedSize", &CompactLayout::designedSize)
      .Field("designedFontSize", &CompactLayout::designedFontSize)
      .Field("designedScale", &CompactLayout::designedScale);
}

namespace {

Vector2 Pair(const std::vector<float>& values) {
  return values.size() == 2 ? Vector2{values[0], values[1]} : Vector2{};
}

}  // namespace

void CompactLayout::Fit() {
  GameObject& widget = *gameObject();
  Label* label = widget.GetComponent<Label>();
  if (designedSize.size() != 2) {
    designedOffset = {widget.rect().offset.x, widget.rect().offset.y};
    designedSize = {widget.rect().size.x, widget.rect().size.y};
    designedFontSize = label ? label->fontSize : 0;
    designedScale = widget.scale();
  }
  const bool compact = scene().engine().textSizing().Compact();
  // A value moves only from the other layout's to this one's: code that placed the widget elsewhere
  // (the guide's strip) keeps its say, and a game saved on the other kind of screen comes right.
  auto fit = [compact](auto& value, auto designed, auto there) {
    if (value == (compact ? designed : there)) value = compact ? there : designed;
  };
  RectLayout place = widget.rect();
  float scale = widget.scale();
  if (offset.size() == 2) fit(place.offset, Pair(designedOffset), Pair(offset));
  if (size.size() == 2) fit(place.size, Pair(designedSize), Pair(size));
  if (!shown) fit(scale, designedScale, 0.0f);
  widget.SetRect(place);
  widget.SetScale(scale);
  if (label && fontSize > 0 && designedFontSize > 0) {
    const float text = label->fontSize;
    fit(label->fontSize, designedFontSize, fontSize);
    // A title's size decides whether a banner may stand over it.
    if (label->fontSize != text) scene().LayoutChanged();
  }
}

}  // namespace tl
