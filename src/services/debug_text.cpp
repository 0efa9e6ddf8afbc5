/*
 * Ages a notice by real time each frame, fades its label and background together, and finally
 * removes the object that carries it. Start must run first, because it finds both widgets and
 * keeps their original alpha. Each fade is worked out from that kept alpha and the current age, so
 * after Renew the next Update brings the notice back to full strength.
 */
#include "services/debug_text.h"

#include <algorithm>

#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"

namespace tl {

void DebugText::Describe(TypeBuilder<DebugText>& t) {
  t.Property("DebugString", &DebugText::DebugString, &DebugText::SetDebugString)
      .Field("_text", &DebugText::_text)
      .Field("lifetime", &DebugText::lifetime)
      .Field("fadeTime", &DebugText::fadeTime)
      .Field("age", &DebugText::age)
      .Operation("Destroy", &DebugText::Destroy)
      .Operation("Renew", &DebugText::Renew);
}

void DebugText::Start() {
  _text = gameObject()->GetComponentInChildren<Label>();
  background_ = gameObject()->GetComponent<Image>();
  if (_text) {
    // SetDebugString only stores the string and this is where it reaches the label, so text set
    // after Start is not shown.
    _text->text = debugString_;
    labelAlpha_ = _text->color.a;
  }
  if (background_) backgroundAlpha_ = background_->color.a;
}

void DebugText::Update() {
  // Real time: a notice must be readable for as long on a paused screen as on a running one.
  age += Time::unscaledDeltaTime();
  if (age >= lifetime) {
    Destroy();
    return;
  }
  ApplyFade();
}

void DebugText::ApplyFade() {
  const float left = lifetime - age;
  // With the default times, age 3.9 or less clamps to 1, and age 4.2 leaves 0.3 of 0.6 seconds, so
  // opacity is 0.5. A fadeTime of zero or less avoids the division and keeps the notice opaque
  // until it goes.
  const float opacity = fadeTime > 0 ? std::clamp(left / fadeTime, 0.f, 1.f) : 1.f;
  if (_text) _text->color.a = labelAlpha_ * opacity;
  if (background_) background_->color.a = backgroundAlpha_ * opacity;
}

void DebugText::Destroy() {
  scene().Remove(gameObject());
}

}  // namespace tl
