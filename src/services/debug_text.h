#pragma once
// A notice on the game screen: shows its text from its first frame and is
// removed by its own animation's end.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class DebugText : public Component {
  TL_COMPONENT(DebugText)

 public:
  /// The text to show, set by whoever spawned the notice.
  std::string DebugString() const { return debugString_; }
  void SetDebugString(const std::string& text) { debugString_ = text; }

  Ref<Label> _text;  // the notice's own label, taken at start

  void Start() override;
  /// Removes the notice; its animation calls this when it ends.
  void Destroy();

 private:
  std::string debugString_;
};

}  // namespace tl
