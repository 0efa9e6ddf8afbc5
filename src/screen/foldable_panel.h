#pragma once
// A panel that folds down to its title bar so the map beneath it shows, and
// opens again from the same button.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class FoldablePanel : public Component {
  TL_COMPONENT(FoldablePanel)

 public:
  Ref<GameObject> body;      // everything below the title bar
  Ref<Label> foldCaption;    // the fold button's sign
  float foldedHeight = 104;  // reference pixels left when folded
  bool isFolded = false;

  /// Folds an open panel, opens a folded one; bound to the fold button.
  void Toggle();

  void Start() override;

 private:
  void Apply();
  float openHeight_ = 0;  // the panel's height as the scene lays it out
};

}  // namespace tl
