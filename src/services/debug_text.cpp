#include "services/debug_text.h"

#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"

namespace tl {

void DebugText::Describe(TypeBuilder<DebugText>& t) {
  t.Property("DebugString", &DebugText::DebugString, &DebugText::SetDebugString)
      .Field("_text", &DebugText::_text)
      .Operation("Destroy", &DebugText::Destroy);
}

void DebugText::Start() {
  _text = gameObject()->GetComponentInChildren<Label>();
  if (_text) _text->text = debugString_;
}

void DebugText::Destroy() {
  scene().Remove(gameObject());
}

}  // namespace tl
