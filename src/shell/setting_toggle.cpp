/*
 * Keeps a toggle and one stored string in step: enabling the component loads the setting into the
 * toggle, and a change of the toggle writes the matching text back.
 */
#include "shell/setting_toggle.h"

#include "runtime/settings.h"
#include "runtime/widgets/toggle.h"

namespace tl {

void SettingToggle::Describe(TypeBuilder<SettingToggle>& t) {
  t.Field("toggle", &SettingToggle::toggle)
      .Field("key", &SettingToggle::key)
      .Field("onValue", &SettingToggle::onValue)
      .Field("offValue", &SettingToggle::offValue);
}

void SettingToggle::Created() {
  if (!toggle) return;
  Toggle* source = toggle.get();
  // Held weakly, so a change signalled after this component is gone stores nothing.
  std::weak_ptr<Component> self = weak_from_this();
  source->onValueChanged.Connect([self, source](const ValueList&) {
    auto alive = std::static_pointer_cast<SettingToggle>(self.lock());
    if (alive && !alive->key.empty())
      Settings::SetString(alive->key, source->isOn() ? alive->onValue : alive->offValue);
  });
}

void SettingToggle::Enabled() {
  // Any stored text other than onValue shows as off, not just offValue.
  if (toggle && !key.empty()) toggle->SetIsOn(Settings::GetString(key) == onValue);
}

}  // namespace tl
