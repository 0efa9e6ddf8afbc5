/*
 * Holds an on/off state whose setter fires the change event with the new state, and stays silent
 * when nothing changes.
 */
#include "runtime/widgets/toggle.h"

#include "runtime/widgets/image.h"

namespace tl {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Field("interactable", &Toggle::interactable)
      .Field("graphic", &Toggle::graphic)
      .Event("onValueChanged", &Toggle::onValueChanged, Traits<bool>::Desc());
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the event fires, so a listener that reads isOn sees the new state.
  isOn_ = on;
  onValueChanged.Fire(on);
}

}  // namespace tl
