#pragma once
// A notice on the game screen: shows its text from its first frame, stays
// fully readable for its lifetime of real seconds (a pause does not hold it
// on screen), fades out over the last part of it and removes itself.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Image;
class Label;

class DebugText : public Component {
  TL_COMPONENT(DebugText)

 public:
  /// The text to show, set by whoever spawned the notice.
  std::string DebugString() const { return debugString_; }
  void SetDebugString(const std::string& text) { debugString_ = text; }

  Ref<Label> _text;       // the notice's own label, taken at start
  float lifetime = 4.5f;  // real seconds on screen
  float fadeTime = 0.6f;  // the last real seconds, over which it fades out
  float age = 0;          // real seconds since it was shown (or shown again)

  void Start() override;
  void Update() override;
  /// Removes the notice.
  void Destroy();
  /// Shows the same words again: the notice starts its lifetime over.
  void Renew() { age = 0; }

 private:
  void ApplyFade();

  std::string debugString_;
  Ref<Image> background_;
  float labelAlpha_ = 1, backgroundAlpha_ = 1;  // their own opacity, before any fade
};

}  // namespace tl
