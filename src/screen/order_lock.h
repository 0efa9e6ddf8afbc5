#pragma once
// A unit's order button that says what it still needs: until its unit can be
// built (atomic weapons before Technology and the third engineer upgrade),
// the button wears the locked look and names what opens it. It still takes
// a tap, which answers with the same notice as ever.

#include <string>
#include <vector>

#include "military/buildings.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Image;
class Label;

class OrderLock : public Component {
  TL_COMPONENT(OrderLock)

 public:
  Buildings unit = Buildings::Atomic;
  Ref<Label> caption;                           // the button's words
  Ref<Image> look;                              // the button's picture
  std::string openKey = "build";                // the words while the unit can be ordered
  Sprite openSprite;                            // the button's look while the unit can be ordered
  Sprite lockedSprite;                          // the look while it cannot
  Color openTextColor{0.11f, 0.14f, 0.25f, 1};  // the words' colour and size while open
  float openFontSize = 36;
  Color lockedTextColor{0.96f, 0.91f, 0.82f, 1};
  float lockedFontSize = 26;  // smaller, as what it needs takes more words than "Build"
  /// Per lock (the refusal's text key), the words the button shows instead.
  std::vector<std::string> locks{"technology_error", "atom_error"};
  std::vector<std::string> lockedKeys{"order_needs_technology", "order_needs_engineers"};

  /// The words for the refusal `lock` (none: the open words).
  std::string Words(const char* lock) const;

  void Update() override;
};

}  // namespace tl
