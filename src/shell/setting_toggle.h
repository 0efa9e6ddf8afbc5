#pragma once
// A toggle that stands for a stored setting: it shows the setting when it is
// shown and stores `onValue` or `offValue` each time the player flips it.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Toggle;

class SettingToggle : public Component {
  TL_COMPONENT(SettingToggle)

 public:
  Ref<Toggle> toggle;
  std::string key;       // the stored setting, e.g. "palette"
  std::string onValue;   // stored while the toggle is on
  std::string offValue;  // and while it is off

  void Created() override;
  void Enabled() override;
};

}  // namespace tl
