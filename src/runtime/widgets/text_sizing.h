#pragma once
// How large a widget's text is drawn: the one rule that joins the player's
// text size and the smallest text this screen shows readably. Every text of
// the interface (labels, fields, charts' numbers) is sized by it.

namespace tl {

struct TextSizing {
  /// The size of the interface's body text, reference pixels: small texts grow towards it.
  static constexpr float kBody = 28;
  /// A screen whose readable text is larger than this shows the compact layouts.
  static constexpr float kCompactAbove = 24;
  /// How far under its designed size a text may shrink to stay in its box.
  static constexpr float kLeastShare = 0.8f;

  float step = 1;   // the player's text size, 1 = as designed
  float least = 0;  // the smallest readable text on this screen, reference pixels

  /// The size a text designed at `designed` is drawn at where its box has room:
  /// below the body size it grows by as many pixels as the body text does, so
  /// the smallest texts grow most; never under `least`.
  float Wanted(float designed) const;
  /// The size it may fall back to (not below) where its box has no room for
  /// it: four fifths of the design (a longer translation), never under `least`.
  float Fallback(float designed) const;
  /// Whether layouts should be the compact ones (a phone, a small window).
  bool Compact() const { return least > kCompactAbove; }
};

}  // namespace tl
